#pragma once

#include "mci/Mci.h"

// A video's place on a Wayland desktop. There a program cannot put a window of its own where
// it likes (the compositor places it, often over the player's bar), so the picture is a piece
// of the window the user works in, added by the sink beside that window's frame: it goes where
// the window goes and never covers the controls that drive it. It has no frame of its own to
// close, and stays until the video is closed.
class WaylandVideo final : public mci::VideoOutput {
public:
    // The connection Qt's Wayland platform speaks through; null on any other platform.
    static void* Display();

    mci::VideoTarget Show(QSize size) override;
    void Reshow() override {}
};
