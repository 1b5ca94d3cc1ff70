#pragma once

#include "GstPtr.h"

namespace mci {

// Picks the output elements explicitly instead of letting GStreamer auto-plug them: the
// automatic audio sink hides a missing sound server behind a fake sink, and the automatic
// video sink tries a console sink first (over a second per open) or crashes with no display.
class SinkChoice {
public:
    enum class Audio { Pulse, Alsa, Discard };

    // Null when the element is not installed. Discard plays nothing, in real time.
    static GstPtr<GstElement> MakeAudio(Audio kind);
    // For the session's display: X11, else Wayland. Null when there is no display at all.
    static GstPtr<GstElement> MakeVideo();
    // One that draws as a piece of surfaces the Wayland `display` (a `wl_display*`) made,
    // through that connection. Null when the element is not installed.
    static GstPtr<GstElement> MakeWaylandVideo(void* display);
    // Stands in for a video sink where there is no display, so that the open can see whether
    // the file has video and refuse it then.
    static GstPtr<GstElement> MakePlaceholder();
};

}  // namespace mci
