#pragma once

#include "mci/Mci.h"

#include <QWindow>

#include <functional>

// The window a video plays in on an X11 desktop: ours, so that its exposures reach the sink
// through Qt's event loop. The sink's own window is served by a thread that wakes twenty
// times a second to look for events, even while the video sits stopped.
class VideoWindow final : public QWindow, public mci::VideoOutput {
public:
    // What the media player hands the media layer's open: windows of ours where they can
    // take the X sink's picture (Qt's X11 platform), a piece of the working window on Qt's
    // Wayland platform (WaylandVideo), none elsewhere (offscreen), where the sink makes its
    // own.
    static mci::VideoOutputMaker Maker();
    // The window the user works in: the one with the keyboard, else the first ordinary
    // window shown; `except` and videos never count.
    static QWindow* WorkingWindow(const QWindow* except);

    // `redraw` asks the sink for its last picture again.
    VideoWindow(const QString& title, std::function<void()> redraw);

    // Fixed to the picture's size and shown beside the application's window that the user
    // works in (at the screen's top left when there is none), on the screen where it fits.
    mci::VideoTarget Show(QSize size) override;
    void Reshow() override;

protected:
    void exposeEvent(QExposeEvent* event) override;
    // Closing only hides the window: the sink still draws into it, and Play shows it again.
    void closeEvent(QCloseEvent* event) override;

private:
    QPoint Placement(QSize size) const;

    std::function<void()> redraw_;
};
