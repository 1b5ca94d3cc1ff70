#include "OpenFileDialog.h"

#include "NativeNamesProxy.h"
#include "core/Dispatch.h"
#include "core/NativeName.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>
#include <climits>

namespace {

// "scheme://...": an address rather than a name.
bool LooksLikeUrl(const QString& text) {
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return url.match(text).hasMatch();
}

// The file a file:// address names, as a name's text; empty for any other address. Bytes
// escaped in the address are the name's bytes, whatever their encoding.
QString LocalFileOf(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return {};
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return {};
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    return NativeNameText(QByteArray::fromPercentEncoding(path));
}

// A folder or file name in the path longer than any this system can hold.
bool HasOverlongName(const QByteArray& path) {
    for (const QByteArray& piece : path.split('/'))
        if (piece.size() > NAME_MAX) return true;
    return false;
}

// A name as the box shows it.
QString ReadableName(const QString& path) {
    return NativeNameShown(path.mid(path.lastIndexOf(u'/') + 1));
}

}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& caption)
    : QFileDialog(parent, caption), names_(new NativeNamesProxy(this)) {
    setOption(QFileDialog::DontUseNativeDialog);  // the widgets below must exist
    setProxyModel(names_);
    if (QPushButton* open = OpenButton()) open->installEventFilter(this);
    const auto guarded = [this](void (OpenFileDialog::*step)()) {
        return [this, step] { dispatch::Guarded([this, step] { (this->*step)(); }); };
    };
    if (auto* files = qobject_cast<QFileSystemModel*>(names_->sourceModel()))
        connect(files, &QFileSystemModel::directoryLoaded, this,
                guarded(&OpenFileDialog::ShowAddedNames));
    connect(this, &QFileDialog::filterSelected, this, guarded(&OpenFileDialog::ShowAddedNames));
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    if (auto* list = findChild<QListView*>(QStringLiteral("listView")))
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                guarded(&OpenFileDialog::PickAdded));
    // Connected after Qt's own handlers, so this has the last word on each edit.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(edit, &QLineEdit::textChanged, this,
                [this] { dispatch::Guarded([this] { KeepOpenUsable(); }); });
}

QPushButton* OpenFileDialog::OpenButton() const {
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

QString OpenFileDialog::Resolved(const QString& typed) const {
    if (typed.startsWith(u'/')) return typed;
    return directory().absolutePath() + u'/' + typed;
}

// Empty when Qt's own reading of the name box applies: several names, a folder to enter, a
// name of the usual kind.
QString OpenFileDialog::LiteralChoice() const {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    const bool anyName = fileMode() == QFileDialog::AnyFile;
    if (typed.isEmpty() || (!anyName && fileMode() != QFileDialog::ExistingFile)) return {};
    // The box shows a picked added row as it reads; the row has the name's bytes.
    if (!picked_.isEmpty() && typed == ReadableName(picked_)) return picked_;
    if (LooksLikeUrl(typed)) {
        const QString local = LocalFileOf(typed);
        return local.isEmpty() ? (anyName ? typed : QString()) : local;
    }
    const QString path = Resolved(typed);
    const QByteArray bytes = NativeNameBytes(path);
    struct stat st {};
    if (::lstat(bytes.constData(), &st) == 0) {
        struct stat target {};
        const bool folder = ::stat(bytes.constData(), &target) == 0 && S_ISDIR(target.st_mode);
        return folder ? QString() : path;
    }
    if (!anyName) return {};
    const bool lostByQt = typed.contains(u'"') || HasEscapedBytes(typed) || HasOverlongName(bytes);
    return lostByQt ? path : QString();
}

void OpenFileDialog::accept() {
    dispatch::Guarded([this] {
        chosen_ = LiteralChoice();
        if (chosen_.isEmpty())
            QFileDialog::accept();
        else
            QDialog::accept();
    });
}

// Qt greys the Open button for names it would lose; the button stays usable for those.
void OpenFileDialog::KeepOpenUsable() {
    QPushButton* open = OpenButton();
    if (open && !open->isEnabled() && !LiteralChoice().isEmpty()) open->setEnabled(true);
}

void OpenFileDialog::ShowAddedNames() {
    names_->ShowFolder(directory().absolutePath(), filter().testFlag(QDir::Hidden));
}

// A picked added row puts its name in the box, as Qt does for its own rows. Unlike those,
// typing never selects it, so the box's focus is no sign that the user is typing over it.
void OpenFileDialog::PickAdded() {
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!list || !edit) return;
    QString path;
    for (const QModelIndex& i : list->selectionModel()->selectedIndexes())
        if (i.column() == 0) path = path.isEmpty() ? names_->AddedPath(i) : QString();
    if (path.isEmpty()) return;
    picked_ = path;
    edit->setText(ReadableName(path));
}

// Qt takes a row without a file in its own model for the top of the file system and goes
// there; a double click or Return on an added row confirms it instead.
bool OpenFileDialog::ActivatesAdded(QAbstractItemView* view, QEvent* event) {
    QModelIndex at;
    if (event->type() == QEvent::MouseButtonDblClick) {
        at = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) at = view->currentIndex();
    }
    if (names_->AddedPath(at).isEmpty()) return false;
    view->selectionModel()->select(at,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    PickAdded();
    accept();
    return true;
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && watched == OpenButton())
        dispatch::Guarded([this] { KeepOpenUsable(); });
    if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyPress) {
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
            if (watched != view && watched != view->viewport()) continue;
            bool taken = false;
            dispatch::Guarded([&] { taken = ActivatesAdded(view, event); });
            if (taken) return true;
        }
    }
    return QFileDialog::eventFilter(watched, event);
}
