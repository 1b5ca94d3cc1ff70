#include "DisplayCheck.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace {

QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

// The platform Qt will try first: QT_QPA_PLATFORM's first entry, or empty for Qt's own
// choice (Wayland where WAYLAND_DISPLAY is set, then X11).
QString RequestedPlatform() {
    const QString requested = Environment("QT_QPA_PLATFORM").section(u';', 0, 0);
    return requested.section(u':', 0, 0).trimmed();
}

// Whether one of the folders Qt loads platform plug-ins from holds the Wayland one.
bool WaylandPluginInstalled() {
    QStringList folders{Environment("QT_QPA_PLATFORM_PLUGIN_PATH")};
    for (const QString& path : Environment("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : folders)
        if (!folder.isEmpty() &&
            !QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Whether a compositor listens on the socket WAYLAND_DISPLAY names, as libwayland finds it.
bool CompositorAnswers(const QString& name) {
    const QString path =
        name.startsWith(u'/') ? name : Environment("XDG_RUNTIME_DIR") + QStringLiteral("/") + name;
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    if (bytes.size() >= qsizetype(sizeof address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

// Empty when the Wayland session can be used; otherwise why not.
QString WaylandProblem(const QString& name) {
    if (!WaylandPluginInstalled())
        return QStringLiteral(
            "the Wayland display cannot be used: Qt's Wayland platform plug-in is not installed "
            "(Debian package qt6-wayland)");
    if (!CompositorAnswers(name))
        return QStringLiteral(
                   "there is no Wayland display to open the window on: no compositor answers at "
                   "%1 (WAYLAND_DISPLAY)")
            .arg(name);
    return {};
}

QString MissingX11(const QString& name, bool platformChosen) {
    if (name.isEmpty() && !platformChosen)
        return QStringLiteral(
            "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set)");
    if (name.isEmpty())
        return QStringLiteral("there is no X display to open the window on (DISPLAY is not set)");
    // The connection's handshake alone, as Qt's own makes it (with the same authorisation);
    // Xlib's would also ask the server for extensions, 1 ms of start-up to learn nothing more.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool refused = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (refused)
        return QStringLiteral("cannot open the display %1: no X server answers there").arg(name);
    return {};
}

}  // namespace

QString MissingDisplay() {
    const QString platform = RequestedPlatform();
    const QString wayland = Environment("WAYLAND_DISPLAY");
    const QString x11 = Environment("DISPLAY");
    if (platform == QLatin1String("xcb")) return MissingX11(x11, true);
    if (platform == QLatin1String("wayland") || platform.startsWith(QLatin1String("wayland-")))
        return WaylandProblem(wayland.isEmpty() ? QStringLiteral("wayland-0") : wayland);
    if (!platform.isEmpty()) return {};  // offscreen and the rest answer for themselves
    if (wayland.isEmpty()) return MissingX11(x11, false);
    // Qt tries Wayland first, then X11 (XWayland on a Wayland desktop).
    const QString problem = WaylandProblem(wayland);
    if (problem.isEmpty()) return {};
    if (x11.isEmpty())
        return problem + QStringLiteral(", and there is no X display either (DISPLAY is not set)");
    const QString missing = MissingX11(x11, true);
    if (!missing.isEmpty()) return problem + QStringLiteral(", and ") + missing;
    // Settled here, so Qt does not warn about the platform it would have tried first.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}
