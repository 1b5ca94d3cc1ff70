#include "OpenFileDialog.h"

#include "core/Dispatch.h"
#include "core/NativeName.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& caption)
    : QFileDialog(parent, caption) {
    setOption(QFileDialog::DontUseNativeDialog);  // the widgets below must exist
    if (QPushButton* open = OpenButton()) open->installEventFilter(this);
    // Connected after Qt's own handlers, so this has the last word on each edit.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(edit, &QLineEdit::textChanged, this,
                [this] { dispatch::Guarded([this] { KeepOpenUsable(); }); });
}

QPushButton* OpenFileDialog::OpenButton() const {
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return qobject_cast<QPushButton*>(b);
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
    const bool lostByQt =
        typed.contains(u'"') || HasEscapedBytes(typed) || HasOverlongName(bytes);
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

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && watched == OpenButton())
        dispatch::Guarded([this] { KeepOpenUsable(); });
    return QFileDialog::eventFilter(watched, event);
}
