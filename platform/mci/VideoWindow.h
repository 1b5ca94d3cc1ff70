#pragma once

#include <gst/gst.h>

#include <QWindow>

namespace mci {

// The window a video plays in on an X11 desktop: ours, so that its exposures reach the sink
// through Qt's event loop. The sink's own window is served by a thread that wakes twenty
// times a second to look for events, even while the video sits stopped.
class VideoWindow : public QWindow {
public:
    // Whether windows of ours can take the X sink's picture: only on Qt's X11 platform.
    static bool Available();

    // `sink` draws the picture; the pipeline that owns it outlives this window.
    VideoWindow(GstElement* sink, const QString& title);

    // Fixed to the picture's size and shown beside the application's window that the user
    // works in (at the screen's top left when there is none), on the screen where it fits.
    void Present(QSize size);

protected:
    void exposeEvent(QExposeEvent* event) override;
    // Closing only hides the window: the sink still draws into it, and Play shows it again.
    void closeEvent(QCloseEvent* event) override;

private:
    QWindow* Anchor() const;
    QPoint Placement(QSize size) const;

    GstElement* sink_;
};

}  // namespace mci
