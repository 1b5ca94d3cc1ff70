#include "ListBox.h"

#include "core/Dispatch.h"
#include "core/Exception.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

// The list widget that tells its control when the user, not the program, picked an entry.
class TListBox::View : public QListWidget {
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
    void mouseReleaseEvent(QMouseEvent* event) override {
        QListWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() &&
            SelectedRow() >= 0)
            dispatch::Guarded([this] { owner_.Click(); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int before = SelectedRow();
        QListWidget::keyPressEvent(event);
        const int after = SelectedRow();
        if (after >= 0 && after != before) dispatch::Guarded([this] { owner_.Click(); });
    }

private:
    TListBox& owner_;
};

TListBox::TListBox(TComponent* owner) : TControl(owner), view_(new View(*this)), items_(*this) {
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setUniformItemSizes(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setTextElideMode(Qt::ElideNone);  // cut at the edge, no ellipsis
    SetWidget(view_);
}

void TListBox::TItems::Add(const QString& text) {
    auto* item = new QListWidgetItem(text);
    // A row's width of 0 keeps the contents no wider than the view, so nothing can scroll
    // sideways; the view still stretches every row across its full width.
    item->setSizeHint(QSize(0, owner_.itemHeight_));
    owner_.view_->addItem(item);
}

int TListBox::TItems::Count() const {
    return owner_.view_->count();
}

QString TListBox::TItems::Strings(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return owner_.view_->item(index)->text();
}

int TListBox::ItemIndex() const {
    return view_->SelectedRow();
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    for (int i = 0; i < view_->count(); ++i) view_->item(i)->setSizeHint(QSize(0, height));
}

void TListBox::Loaded() {
    view_->setAccessibleName(Name());
}
