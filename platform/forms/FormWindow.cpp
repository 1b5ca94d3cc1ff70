#include "FormWindow.h"

#include "core/Dispatch.h"

#include <QCloseEvent>

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    dispatch::Guarded([this] {
        if (onClose) onClose();
    });
}
