#include "ActiveWindowReturn.h"

#include <QApplication>

ActiveWindowReturn::ActiveWindowReturn() : window_(QApplication::activeWindow()) {}

ActiveWindowReturn::~ActiveWindowReturn() {
    if (window_ && window_->isVisible()) window_->activateWindow();
}
