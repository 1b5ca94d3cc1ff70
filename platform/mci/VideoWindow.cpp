#include "VideoWindow.h"

#include <gst/video/videooverlay.h>

#include <QCloseEvent>
#include <QGuiApplication>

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
    // The frame, not the picture, at the corner: a window manager's title bar stays on screen.
    setFramePosition(QPoint(0, 0));
    show();
}

void VideoWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) gst_video_overlay_expose(GST_VIDEO_OVERLAY(sink_));
}

void VideoWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace mci
