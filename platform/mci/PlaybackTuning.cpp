#include "PlaybackTuning.h"

#include "GstPtr.h"

#include <gst/video/gstvideodecoder.h>

#include <omp.h>

namespace mci {

namespace {

// A General MIDI player keeps at least 32 notes sounding; 64 voices leave room for two-layer
// instruments and release tails, where the default 256 lets every tail ring on at full cost.
constexpr int kMidiVoices = 64;

// The synthesiser reads its soundfont's samples on a team of OpenMP threads, which spin at
// full speed while they wait: about 0.3 s of CPU and 100 ms of the open for a soundfont
// whose samples need no decoding. The setting belongs to the calling thread only, the
// streaming thread that goes on to open the synthesiser; nothing else of ours uses OpenMP.
// It cannot be made for the process at start-up: OpenMP read its environment when Qt's core
// library loaded it, before main.
void LoadOnOneThread() {
    omp_set_num_threads(1);
}

// Up to standard definition one thread decodes in real time with room to spare, and the
// library's default of a thread per core spends a fifth to a third more CPU keeping them in
// step, and holds a frame per thread besides.
constexpr int kOneThreadPixels = 720 * 576;

// The decoder's sink pad, before the decoder opens its codec for the first caps. Larger
// pictures keep the library's own choice.
GstPadProbeReturn OnDecoderCaps(GstPad*, GstPadProbeInfo* info, gpointer decoder) noexcept {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    int width = 0, height = 0;
    if (s && gst_structure_get_int(s, "width", &width) &&
        gst_structure_get_int(s, "height", &height) && width * height <= kOneThreadPixels)
        g_object_set(decoder, "max-threads", 1, nullptr);
    return GST_PAD_PROBE_REMOVE;
}

void LimitThreads(GstElement* decoder) {
    if (!GST_IS_VIDEO_DECODER(decoder) ||
        !g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "max-threads"))
        return;
    GstPtr<GstPad> pad(gst_element_get_static_pad(decoder, "sink"));
    if (pad)
        gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OnDecoderCaps, decoder,
                          nullptr);
}

}  // namespace

// GStreamer picks among the decoders for one format by rank, and by name among equals.
bool PlaybackTuning::PreferDecoder(const char* factory) {
    GstPtr<GstElementFactory> found(gst_element_factory_find(factory));
    if (!found) return false;
    gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(found.get()), GST_RANK_PRIMARY);
    return true;
}

void PlaybackTuning::Configure(const std::string& factory, GstElement* element) {
    // Chorus thickens every voice at a cost of its own; reverb stays, being most of what
    // makes the soundfont's dry samples sound like a room.
    if (factory == "fluiddec") {
        g_object_set(element, "synth-polyphony", kMidiVoices, "synth-chorus", FALSE, nullptr);
        LoadOnOneThread();
    } else if (factory == "adpcmdec" || factory == "avdec_adpcm_ms" ||
               factory == "avdec_adpcm_ima_wav") {
        // WAV's parser times ADPCM blocks by a byte rate that real files get wrong (one
        // encoder writes 16000 for a mono stream whose blocks hold 11090 a second), so the
        // times it stamps run ahead of the sound and the sink skips to catch up. Counted
        // from the samples decoded, every time is right.
        g_object_set(element, "tolerance", G_MAXINT64, nullptr);
    } else if (factory.rfind("avdec_", 0) == 0) {
        LimitThreads(element);
    }
}

}  // namespace mci
