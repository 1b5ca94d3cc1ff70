#include "VideoWindow.h"

#include "VideoPlacement.h"

#include <gst/video/videooverlay.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace mci {

bool VideoWindow::Available() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

VideoWindow::VideoWindow(GstElement* sink, const QString& title) : sink_(sink) {
    // The picture needs no keys, so the player keeps the keyboard when a video opens.
    setFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
    setTitle(title);
}

void VideoWindow::Present(QSize size) {
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    // The frame, not the picture, is placed: a window manager's title bar stays on screen.
    setFramePosition(Placement(size));
    show();
}

// The window the user works in: the one with the keyboard, else the first ordinary window
// shown. Menus, tool tips and other videos do not count.
QWindow* VideoWindow::Anchor() const {
    auto ordinary = [this](QWindow* w) {
        return w && w != this && w->isVisible() && !dynamic_cast<VideoWindow*>(w) &&
               (w->type() == Qt::Window || w->type() == Qt::Dialog);
    };
    if (QWindow* focus = QGuiApplication::focusWindow(); ordinary(focus)) return focus;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (ordinary(w)) return w;
    return nullptr;
}

QPoint VideoWindow::Placement(QSize size) const {
    QWindow* anchor = Anchor();
    const QScreen* on = anchor && anchor->screen() ? anchor->screen() : screen();
    const QRect area = on ? on->availableGeometry() : QRect();
    if (!anchor) return area.topLeft();
    // Our frame is unknown until a window manager has framed us; the anchor's is the guess.
    const QSize frame = size.grownBy(anchor->frameMargins());
    return VideoPlacement::FramePosition(frame, anchor->frameGeometry(), area);
}

void VideoWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) gst_video_overlay_expose(GST_VIDEO_OVERLAY(sink_));
}

void VideoWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace mci
