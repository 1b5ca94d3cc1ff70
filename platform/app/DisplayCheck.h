#pragma once
// Whether the window system Qt is about to connect to is there. Qt ends the process with
// abort() when it cannot connect, so the application asks first and ends in order instead.

#include <QString>

// Empty when a display can be reached, or when the platform Qt was told to use needs none
// (offscreen, for instance); otherwise one sentence that says what is missing. Where Qt's
// first choice, Wayland, cannot be used but X11 can, it settles on X11 (QT_QPA_PLATFORM).
QString MissingDisplay();
