#include "Capture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace capture {
namespace {
QPointer<QWidget>& Holder() {
    static QPointer<QWidget> holder;
    return holder;
}
}  // namespace

QEvent::Type CancelModeEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void Set(QWidget* widget) {
    Holder() = widget;
}

void Release(QWidget* widget) {
    if (Holder() == widget) Holder() = nullptr;
}

QWidget* Current() {
    return Holder();
}

void Cancel() {
    QPointer<QWidget> holder = Holder();
    Holder() = nullptr;
    if (!holder) return;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber == holder) grabber->releaseMouse();
    QEvent event(CancelModeEvent());
    QCoreApplication::sendEvent(holder, &event);
}

}  // namespace capture
