#pragma once

#include "GstPtr.h"
#include "mci/Mci.h"

#include <gst/gst.h>

#include <string>

namespace mci {

// What a playing file costs beyond its decoder. The process-wide choices (which decoder
// GStreamer picks where several would do) are the program's, made at its start-up through
// the hook in Mci.h, and carried out here; the per-element ones (the synthesiser's settings,
// how many threads a video decoder keeps busy) are the layer's own, made as the decoder builds
// its chain.
class PlaybackTuning final : public ProcessTuning {
public:
    // The thread of the first open, right after GStreamer is initialised (GstInit).
    bool PreferDecoder(const char* factory) override;
    // Streaming threads, as each element joins the pipeline: `factory` is the element's factory.
    static void Configure(const std::string& factory, GstElement* element);
    // What gathers the synthesiser's sound on its way to the sink, at the head of the
    // sound chain; none when the element is missing (it comes with the synthesiser's plug-in set).
    static GstPtr<GstElement> MidiGathering();
};

}  // namespace mci
