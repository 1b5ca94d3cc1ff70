#include "FormWindow.h"

#include "core/Dispatch.h"

#include <QCloseEvent>
#include <QResizeEvent>

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    dispatch::Guarded([this] {
        if (onClose) onClose();
    });
}

// The size hints ask a window manager to keep the size; where none runs, or one ignores
// them, the platform hands the window any size it was asked for. A window of fixed size
// then takes its own size back, once the platform's resize is over.
void FormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!Fixed() || event->size() == minimumSize() || restoreQueued_) return;
    // A burst ends after a quiet second; the next resize is argued with again.
    if (!burst_.isValid() || burst_.elapsed() > 1000) {
        burst_.start();
        restoresInBurst_ = 0;
    }
    if (++restoresInBurst_ > 3) return;
    restoreQueued_ = true;
    QMetaObject::invokeMethod(this, dispatch::Guard([this] { RestoreFixedSize(); }),
                              Qt::QueuedConnection);
}

void FormWindow::RestoreFixedSize() {
    restoreQueued_ = false;
    if (Fixed() && size() != minimumSize()) resize(minimumSize());
}
