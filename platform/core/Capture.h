#pragma once
// Mouse capture as the controls use it: a control that takes the mouse on a press records
// itself here, so that the error display can cancel the capture (the control gets a
// CancelMode event, drops its pressed state) before it shows a box.

#include <QEvent>

class QWidget;

namespace capture {

QEvent::Type CancelModeEvent();

void Set(QWidget* widget);
void Release(QWidget* widget);  // only if `widget` holds it
QWidget* Current();
// Sends CancelModeEvent to the holder, if any, and clears the capture.
void Cancel();

}  // namespace capture
