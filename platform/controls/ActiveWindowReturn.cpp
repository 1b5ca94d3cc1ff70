#include "ActiveWindowReturn.h"

#include <QApplication>

namespace {

// The window the last modal gave the activation back to. The window system makes it active
// some time after: a modal shown right after another finds no active window yet, and gives
// the activation back to the same one.
QPointer<QWidget>& ReturnedTo() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

ActiveWindowReturn::ActiveWindowReturn() : window_(QApplication::activeWindow()) {
    if (!window_) window_ = ReturnedTo();
}

ActiveWindowReturn::~ActiveWindowReturn() {
    if (window_ && window_->isVisible()) window_->activateWindow();
    ReturnedTo() = window_;
}
