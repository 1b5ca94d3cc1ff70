#include "WaylandVideo.h"

#include "VideoWindow.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcWaylandVideo, "tulvex.mediaplayer.video", QtWarningMsg)

// Between the window's frame and the picture, as a window manager leaves between windows.
constexpr int kGap = 8;

QPlatformNativeInterface* Native() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

}  // namespace

void* WaylandVideo::Display() {
    QPlatformNativeInterface* native = Native();
    return native ? native->nativeResourceForIntegration("wl_display") : nullptr;
}

mci::VideoTarget WaylandVideo::Show(QSize size) {
    QPlatformNativeInterface* native = Native();
    QWindow* anchor = VideoWindow::WorkingWindow(nullptr);
    void* surface = native && anchor ? native->nativeResourceForWindow("surface", anchor) : nullptr;
    if (!surface) {
        qCWarning(lcWaylandVideo) << "no window's surface to show the video beside";
        return {};
    }
    // The surface holds the frame Qt draws around the window, and starts at its corner.
    const QRect area(QPoint(anchor->frameGeometry().width() + kGap, 0), size);
    qCDebug(lcWaylandVideo) << "video beside" << anchor->title() << "at" << area;
    return {reinterpret_cast<std::uintptr_t>(surface), area};
}
