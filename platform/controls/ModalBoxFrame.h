#pragma once
// The frame a modal box asks of the window manager: a title with a close box and nothing
// that would take the box off the screen on its own. A box that could be minimised or
// maximised apart from the window it blocks would leave that window refusing input with
// nothing to answer on screen; so the box stands for the window manager as a transient of the
// window it blocks, which minimises, raises and restores both as one.
//
// Threading: GUI thread only.

class QWidget;

// `blocked` may be null (no window was active): the box then stands alone.
void FrameAsModalBox(QWidget& box, QWidget* blocked);
