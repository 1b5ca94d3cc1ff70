#include "VideoWindow.h"

#include "VideoPlacement.h"
#include "WaylandVideo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

mci::VideoOutputMaker VideoWindow::Maker() {
    if (void* display = WaylandVideo::Display()) {
        return {[](const QString&, std::function<void()>) -> std::unique_ptr<mci::VideoOutput> {
                    return std::make_unique<WaylandVideo>();
                },
                display};
    }
    return {[](const QString& title,
               std::function<void()> redraw) -> std::unique_ptr<mci::VideoOutput> {
        const bool x11 = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                         QGuiApplication::platformName() == QLatin1String("xcb");
        if (!x11) return nullptr;
        return std::make_unique<VideoWindow>(title, std::move(redraw));
    }};
}

VideoWindow::VideoWindow(const QString& title, std::function<void()> redraw)
    : redraw_(std::move(redraw)) {
    // The picture needs no keys, so the player keeps the keyboard when a video opens.
    setFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
    setTitle(title);
}

mci::VideoTarget VideoWindow::Show(QSize size) {
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    // The frame, not the picture, is placed: a window manager's title bar stays on screen.
    setFramePosition(Placement(size));
    show();
    return {winId(), {}};
}

void VideoWindow::Reshow() {
    if (!isVisible()) show();
}

// Menus and tool tips do not count.
QWindow* VideoWindow::WorkingWindow(const QWindow* except) {
    auto ordinary = [except](QWindow* w) {
        return w && w != except && w->isVisible() && !dynamic_cast<VideoWindow*>(w) &&
               (w->type() == Qt::Window || w->type() == Qt::Dialog);
    };
    if (QWindow* focus = QGuiApplication::focusWindow(); ordinary(focus)) return focus;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (ordinary(w)) return w;
    return nullptr;
}

QPoint VideoWindow::Placement(QSize size) const {
    QWindow* anchor = WorkingWindow(this);
    const QScreen* on = anchor && anchor->screen() ? anchor->screen() : screen();
    const QRect area = on ? on->availableGeometry() : QRect();
    if (!anchor) return area.topLeft();
    // Our frame is unknown until a window manager has framed us; the anchor's is the guess.
    const QSize frame = size.grownBy(anchor->frameMargins());
    return VideoPlacement::FramePosition(frame, anchor->frameGeometry(), area);
}

void VideoWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) redraw_();
}

void VideoWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}
