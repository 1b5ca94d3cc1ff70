#include "FormWindow.h"

#include "core/Dispatch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QWindow>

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

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show) WatchMaximise();
    return QMainWindow::event(event);
}

// The request is seen as it leaves, before the compositor's answer: the size must already
// be free when that answer is applied.
void FormWindow::WatchMaximise() {
    QWindow* window = windowHandle();
    if (watching_ || !window || !QGuiApplication::platformName().startsWith(u"wayland")) return;
    watching_ = true;
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state != Qt::WindowMaximized || !Fixed() || maximise_ != Maximise::Kept) return;
        maximise_ = Maximise::Lifted;
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

void FormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximise_ == Maximise::Lifted && maximised) {
        // Queued: asked from inside the compositor's own change, the request would be taken
        // for no change at all.
        QMetaObject::invokeMethod(
            this, dispatch::Guard([this] {
                maximise_ = Maximise::AskingNormal;  // the change showNormal makes itself
                showNormal();
                maximise_ = Maximise::AskedNormal;
            }),
            Qt::QueuedConnection);
    } else if (maximise_ == Maximise::AskedNormal && !maximised) {
        maximise_ = Maximise::Kept;
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    }
}
