#include "DisplayCheck.h"

#include <X11/Xlib.h>

namespace {

QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

// The platform Qt will try first: QT_QPA_PLATFORM's first entry, or X11 by default.
QString RequestedPlatform() {
    const QString requested = Environment("QT_QPA_PLATFORM").section(u';', 0, 0);
    return requested.section(u':', 0, 0).trimmed();
}

}  // namespace

QString MissingDisplay() {
    const QString platform = RequestedPlatform();
    const bool x11 = platform.isEmpty() || platform == QLatin1String("xcb");
    if (!x11) return {};  // Wayland, offscreen and the rest answer for themselves
    if (!Environment("WAYLAND_DISPLAY").isEmpty() && platform.isEmpty()) return {};
    const QString name = Environment("DISPLAY");
    if (name.isEmpty() && platform.isEmpty())
        return QStringLiteral(
            "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set)");
    if (name.isEmpty())
        return QStringLiteral("there is no X display to open the window on (DISPLAY is not set)");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return QStringLiteral("cannot open the display %1: no X server answers there").arg(name);
    XCloseDisplay(display);
    return {};
}
