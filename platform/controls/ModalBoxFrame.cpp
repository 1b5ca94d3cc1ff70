#include "ModalBoxFrame.h"

#include <QWidget>
#include <QWindow>

void FrameAsModalBox(QWidget& box, QWidget* blocked) {
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    QWidget* owner = blocked ? blocked->window() : nullptr;
    if (!owner || owner == &box || !owner->windowHandle()) return;
    // Only the window manager's relation: the box is not the window's child, so it keeps its
    // own placement and lifetime.
    box.winId();
    if (QWindow* handle = box.windowHandle()) handle->setTransientParent(owner->windowHandle());
}
