#include "DialogColumnFit.h"

#include "core/Dispatch.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

DialogColumnFit::DialogColumnFit(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
}

// The show event comes after the layout has placed every child and before the window is
// mapped, so the dialog appears at its final size.
bool DialogColumnFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Show) dispatch::Guarded([this] { Fit(); });
    return false;
}

// Each column gets at least the width its heading asks for, and the dialog grows by what
// the list cannot show, as far as the screen allows.
void DialogColumnFit::Fit() {
    auto* tree = dialog_->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    QHeaderView* header = tree->header();
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
    const int missing = header->length() - tree->viewport()->width();
    if (missing <= 0) return;
    int width = dialog_->width() + missing;
    if (const QScreen* screen = dialog_->screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog_->resize(width, dialog_->height());
}
