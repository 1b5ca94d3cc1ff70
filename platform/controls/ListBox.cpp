#include "ListBox.h"

#include "core/Dispatch.h"
#include "core/Exception.h"
#include "core/NativeName.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

#include <limits>
#include <new>
#include <vector>

namespace {

[[noreturn]] void OutOfBounds(int index) {
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// An entry as its one-line row shows it; the entry itself is kept as given. A path's bytes
// that are not UTF-8 read as U+FFFD, and a line break, which would push the rest of the
// name out of the row, as the symbol for a newline.
QString Shown(const QString& text) {
    QString shown = NativeNameShown(text);
    shown.replace(u'\n', QChar(0x2424));
    return shown;
}

}  // namespace

// The entries, in the order of adding. Room for a new entry is found before the view hears
// of it, so a refusal leaves the model and the view exactly as they were.
class TListBox::Entries : public QAbstractListModel {
public:
    Entries(QObject* parent, const int& rowHeight)
        : QAbstractListModel(parent), rowHeight_(rowHeight) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return Shown(texts_[size_t(index.row())]);
        // A width of 0 keeps the contents no wider than the view, so nothing can scroll
        // sideways; the view still stretches every row across its full width.
        if (role == Qt::SizeHintRole) return QSize(0, rowHeight_);
        return {};
    }
    const QString& Text(int row) const { return texts_[size_t(row)]; }

    void Append(const QString& text) {
        // Rows are counted in int, and the view's scroll range is rows times the row height
        // in int pixels: past that the list could not show what it holds.
        const size_t limit = size_t(std::numeric_limits<int>::max() / std::max(rowHeight_, 1));
        if (texts_.size() >= limit) Refuse();
        try {
            if (texts_.size() == texts_.capacity()) texts_.reserve(texts_.size() * 2 + 16);
        } catch (const std::bad_alloc&) {
            Refuse();
        }
        const int row = rowCount();
        beginInsertRows({}, row, row);
        texts_.push_back(text);  // copies a shared string into reserved room: cannot fail
        endInsertRows();
    }

    // Every row takes the new height: the view lays its rows out afresh.
    void RowHeightChanged() {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    [[noreturn]] static void Refuse() {
        throw EOutOfResources(QStringLiteral("Unable to insert a line"));
    }

    const int& rowHeight_;
    std::vector<QString> texts_;
};

// The view that tells its control when the user, not the program, picked an entry.
class TListBox::View : public QListView {
public:
    explicit View(TListBox& owner) : owner_(owner) {}

    int SelectedRow() const {
        const QModelIndexList rows = selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

protected:
    // The user moves the one selection but can never clear it, not by clicking beside the
    // entries nor with Ctrl.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* /*event*/) const override {
        return index.isValid() ? QItemSelectionModel::ClearAndSelect
                               : QItemSelectionModel::NoUpdate;
    }
    // Only the left button picks. Any other would move the highlight, and the keyboard's
    // current row with it, without a pick, so that the list would show one entry while
    // another plays and the arrow keys would start from the wrong one.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->accept();
        const int selected = SelectedRow();
        selectedBeforePress_ = selected >= 0 ? model()->index(selected, 0) : QModelIndex();
        currentBeforePress_ = currentIndex();
        QListView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->accept();
        QListView::mouseDoubleClickEvent(event);
    }
    // A release on an entry is a pick even when that entry was already selected. A press
    // taken off the entries before its release picks nothing, so the highlight goes back to
    // the entry picked before, which is the one that plays.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->accept();
        QListView::mouseReleaseEvent(event);
        const QPoint at = event->position().toPoint();
        const QModelIndex row = viewport()->rect().contains(at) ? indexAt(at) : QModelIndex();
        if (row.isValid()) {
            if (SelectedRow() != row.row())
                selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
            dispatch::Guarded([this] { owner_.Click(); });
            return;
        }
        selectionModel()->clearSelection();
        if (selectedBeforePress_.isValid())
            selectionModel()->select(selectedBeforePress_, QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(currentBeforePress_, QItemSelectionModel::NoUpdate);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int before = SelectedRow();
        QListView::keyPressEvent(event);
        const int after = SelectedRow();
        if (after >= 0 && after != before) dispatch::Guarded([this] { owner_.Click(); });
    }

private:
    TListBox& owner_;
    // Where the selection and the keyboard's current row stood when the left button went down.
    QPersistentModelIndex selectedBeforePress_;
    QPersistentModelIndex currentBeforePress_;
};

TListBox::TListBox(TComponent* owner) : TControl(owner), view_(new View(*this)), items_(*this) {
    entries_ = new Entries(view_, itemHeight_);
    view_->setModel(entries_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setUniformItemSizes(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setTextElideMode(Qt::ElideNone);  // cut at the edge, no ellipsis
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetWidget(view_);
}

void TListBox::TItems::Add(const QString& text) {
    owner_.entries_->Append(text);
}

int TListBox::TItems::Count() const {
    return owner_.entries_->rowCount();
}

QString TListBox::TItems::Strings(int index) const {
    if (index < 0 || index >= Count()) OutOfBounds(index);
    return owner_.entries_->Text(index);
}

int TListBox::ItemIndex() const {
    return view_->SelectedRow();
}

// The view's current entry is left out: it can sit on an entry that is not selected (the
// keyboard's focus mark), and a request from outside starts from what the user sees chosen.
void TListBox::MoveSelection(bool down) {
    const int from = ItemIndex();
    const int to = from < 0 ? (down ? 0 : -1) : from + (down ? 1 : -1);
    if (to < 0 || to >= Items()->Count()) return;
    const QModelIndex index = entries_->index(to);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    Click();
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    entries_->RowHeightChanged();
}

void TListBox::Loaded() {
    view_->setAccessibleName(Name());
}
