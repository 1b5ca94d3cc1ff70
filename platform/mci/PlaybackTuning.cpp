#include "PlaybackTuning.h"

#include "GstPtr.h"
#include "Log.h"
#include "SoundFont.h"
#include "VoiceCap.h"

#include <gst/video/gstvideodecoder.h>

#include <omp.h>

#include <algorithm>

namespace mci {

namespace {

// The synthesiser loads its soundfont on a team of OpenMP threads, a thread a core, which
// spin at full speed for a while after the load. Samples stored plain need no team: one
// thread loads TimGM6mb at 0.13 s of CPU and 113 ms an open, where the team spins 0.32 to
// 0.52 s of CPU away (medians of fresh processes, 15 cores). Compressed ones (SoundFont 3)
// are decoded as they load, by the team in 0.4 s for a 23 MB font where one thread takes
// 2.9 s (and 0.6 s less CPU): there the team stays. The setting belongs to the calling
// thread only, the streaming thread that goes on to open the synthesiser (reused from a
// pool, so it is made either way). It cannot be made for the process: OpenMP read its
// environment when Qt's core library loaded it, before main.
void SizeLoadingTeam(const std::string& soundFont) {
    const bool compressed = !soundFont.empty() && SoundFont::HasCompressedSamples(soundFont);
    omp_set_num_threads(compressed ? omp_get_num_procs() : 1);
}

// The chorus stays on: the soundfont's instruments send to it (strings and pads most), and
// with it off their sound is half as loud and mono, which is not how the font was voiced;
// it costs no CPU that can be measured. The voice cap follows the font (VoiceCap.h).
void ConfigureSynth(GstElement* synth) {
    gchar* path = nullptr;
    g_object_get(synth, "soundfont", &path, nullptr);
    const GstPtr<gchar> owned(path);
    const std::string soundFont = owned ? owned.get() : "";
    g_object_set(synth, "synth-chorus", TRUE, nullptr);
    if (!soundFont.empty())
        g_object_set(synth, "synth-polyphony", VoiceCap::For(soundFont).voices, nullptr);
    SizeLoadingTeam(soundFont);
}

// libav's video decoders start a thread a core by default (15 here), each holding frames of
// its own, and keeping them in step costs CPU. bench/video-threads.sh on 15 cores, 10 s at
// 25 fps and 0.12 bit a pixel, the decoder in a chain built by hand: CPU s per minute of
// media / peak RSS MB / frames of 250 dropped on two cores (taskset; "-" not run there):
//
//   size, codec        1 thread       2 threads      4 threads      a thread a core
//   640x480   H.264     3.7/ 58/0      4.1/ 66/0      4.1/ 74/-      4.0/ 108/-
//   1280x720  H.264     7.6/ 77/0      8.1/ 89/0      8.3/104/-      8.6/ 187/-
//   1920x1080 H.264    19.1/104/0     19.5/128/0     19.6/161/-     20.3/ 340/-
//   1920x1080 MPEG-4    7.8/ 84/0      8.4/105/0      8.3/135/-      8.9/ 307/-
//   1920x1080 MPEG-2    7.5/ 80/0      7.8/ 83/0      8.0/ 82/-      8.3/  94/-
//   3840x2160 H.264    44.9/265/78    55.8/357/11    59.9/475/-     62.6/1140/-
//   3840x2160 MPEG-4   26.0/186/8     26.9/266/1     26.6/379/-     29.0/1040/-
//   3840x2160 MPEG-2   28.3/176/9     29.2/177/10    29.8/180/-     29.4/ 197/-
//
// Up to 1080p one thread keeps up everywhere (an H.264 one is busy a third of the time) at
// the least CPU and memory; no size or codec there dropped a frame with one, on two cores
// either. At 2160p one thread falls behind in every codec and two still drop frames: a
// thread for each 1080p of picture, at most one a core (on two cores the layer's two lost
// none of 250 in H.264 and MPEG-4, two in MPEG-2, where the hand-built chain lost ten).
constexpr long long kPixelsPerThread = 1920 * 1080;

int ThreadsFor(int width, int height) {
    const long long pixels = static_cast<long long>(width) * height;
    const long long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
    const long long cores = std::max(1u, g_get_num_processors());
    return static_cast<int>(std::clamp(wanted, 1LL, cores));
}

// The decoder's sink pad, before the decoder opens its codec for the first caps. Caps that
// give no size leave the library's own choice: the codec learns the size only as it decodes.
GstPadProbeReturn OnDecoderCaps(GstPad*, GstPadProbeInfo* info, gpointer decoder) noexcept {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    int width = 0, height = 0;
    if (s && gst_structure_get_int(s, "width", &width) &&
        gst_structure_get_int(s, "height", &height) && width > 0 && height > 0) {
        const int threads = ThreadsFor(width, height);
        g_object_set(decoder, "max-threads", threads, nullptr);
        qCDebug(lcVideo) << GST_OBJECT_NAME(decoder) << "decodes" << width << "x" << height << "on"
                         << threads << "threads";
    }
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

// The MIDI parser ticks every 10 ms, and the synthesiser writes a buffer a tick: a hundred a
// second, each a hand-over to the sink's thread and a write to the sound server, which wake
// both. Gathered into 100 ms buffers they wake them a tenth as often, a fifteenth of the
// whole cost of a tune (2.9 against 2.7 s of CPU a minute, with the sink's periods at
// 100 ms). Larger ones would keep the first sound after a seek waiting for the synthesiser
// to render all of one. The sound itself is the same; a flush empties it, the end of the
// stream drains it.
GstPtr<GstElement> PlaybackTuning::MidiGathering() {
    GstPtr<GstElement> gather = AdoptElement(gst_element_factory_make("audiobuffersplit", nullptr));
    if (gather) g_object_set(gather.get(), "output-buffer-duration", 1, 10, nullptr);
    return gather;
}

// GStreamer picks among the decoders for one format by rank, and by name among equals.
bool PlaybackTuning::PreferDecoder(const char* factory) {
    GstPtr<GstElementFactory> found(gst_element_factory_find(factory));
    if (!found) return false;
    gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(found.get()), GST_RANK_PRIMARY);
    return true;
}

void PlaybackTuning::Configure(const std::string& factory, GstElement* element) {
    if (factory == "fluiddec") {
        ConfigureSynth(element);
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
