#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a video's window goes: beside the window the user works in, so that the picture
// never lands on the controls that drive it. Pure geometry, in screen coordinates.
class VideoPlacement {
public:
    // The top left corner of a window frame of `frame` size. `avoid` is the frame of the
    // window to keep clear (empty: none); `screen` is the area windows may use. The first of
    // right of, below, left of and above `avoid` that fits on the screen wins; where none
    // fits, the one covering least of it, kept on the screen.
    static QPoint FramePosition(QSize frame, const QRect& avoid, const QRect& screen);
};
