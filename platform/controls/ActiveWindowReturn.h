#pragma once
// For as long as a modal dialog or box runs: notes the window that was active when it
// opened and makes it active again once it is gone. Without a window manager nothing else
// does, and the window, with its focused control, would take no keys until clicked.
//
// Threading: GUI thread only.

#include <QPointer>
#include <QWidget>

class ActiveWindowReturn {
public:
    ActiveWindowReturn();
    ~ActiveWindowReturn();
    ActiveWindowReturn(const ActiveWindowReturn&) = delete;
    ActiveWindowReturn& operator=(const ActiveWindowReturn&) = delete;

    // The window noted; null when none was active.
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
};
