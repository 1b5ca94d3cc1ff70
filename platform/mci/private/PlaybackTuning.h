#pragma once

#include <gst/gst.h>

#include <string>

namespace mci {

// What a playing file costs beyond its decoder: which decoder GStreamer picks where several
// would do, the synthesiser's settings, and how many threads a video decoder keeps busy.
// The process-wide choice is made once, before the first pipeline is built; per-element
// ones as playbin builds its chain.
class PlaybackTuning {
public:
    // Idempotent; the GUI thread, after GStreamer is initialised.
    static void ApplyOnce();
    // Streaming threads, from playbin's element-setup: `factory` is the element's factory.
    static void Configure(const std::string& factory, GstElement* element);
};

}  // namespace mci
