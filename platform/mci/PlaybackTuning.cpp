#include "PlaybackTuning.h"

#include "GstPtr.h"

#include <mutex>

namespace mci {

namespace {

// MP3 decoders all come at the same marginal rank, so the first by name wins: libav's, which
// spends about twice what mpg123's does on the same frames and hands over planar samples
// that must be interleaved again.
void PreferDecoder(const char* name) {
    GstPtr<GstElementFactory> factory(gst_element_factory_find(name));
    if (factory) gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory.get()), GST_RANK_PRIMARY);
}

// A General MIDI player keeps at least 32 notes sounding; 64 voices leave room for two-layer
// instruments and release tails, where the default 256 lets every tail ring on at full cost.
constexpr int kMidiVoices = 64;

}  // namespace

void PlaybackTuning::ApplyOnce() {
    static std::once_flag once;
    std::call_once(once, [] { PreferDecoder("mpg123audiodec"); });
}

void PlaybackTuning::Configure(const std::string& factory, GstElement* element) {
    // Chorus thickens every voice at a cost of its own; reverb stays, being most of what
    // makes the soundfont's dry samples sound like a room.
    if (factory == "fluiddec")
        g_object_set(element, "synth-polyphony", kMidiVoices, "synth-chorus", FALSE, nullptr);
}

}  // namespace mci
