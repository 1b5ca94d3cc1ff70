#include "SinkChoice.h"

#include <cstdlib>

namespace mci {

namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Microseconds, as the sink counts.
constexpr gint64 kPeriodUs = 500000;

GstPtr<GstElement> Make(const char* factory) {
    return AdoptElement(gst_element_factory_make(factory, nullptr));
}

}  // namespace

GstPtr<GstElement> SinkChoice::MakeAudio(Audio kind) {
    switch (kind) {
        case Audio::Pulse: {
            GstPtr<GstElement> sink = Make("pulsesink");
            // A player needs no 10 ms periods: each one wakes the sink's thread and the
            // sound server's, and wake-ups, not decoding, are most of what a playing file
            // costs. Playback CPU per minute, MP3 and WAV, the same elements by hand: 100 ms
            // periods 0.45 and 0.30 s, 500 ms 0.28 and 0.15, 1 s 0.24 and 0.11. Four periods
            // are buffered, which rides out a busy machine; at 1 s that is four seconds the
            // sound server plays on by itself when the process is stopped (suspended,
            // debugged), after which the play skips ahead by what was heard, so 500 ms it is.
            // Pause, stop and seek cork or flush the stream and drop what it holds, so they
            // are as prompt as with short periods, and the end is told when the last sample
            // has been heard. The sink takes in a file's end up to two seconds before it is
            // heard; a halt then leaves it holding that end (GstDevice plays on from the
            // position, not from what the sink holds).
            //
            // The sink's own clock follows the sound server's timing reports, and one report
            // read while a corked stream is uncorked can come back absurdly far in the future
            // (a few resumes in a hundred under load). That clock never runs backwards, so it
            // stays there: the position freezes and the end of the stream never comes. The
            // system clock runs the pipeline instead; the sink follows it.
            if (sink)
                g_object_set(sink.get(), "latency-time", kPeriodUs, "buffer-time", 4 * kPeriodUs,
                             "provide-clock", FALSE, nullptr);
            return sink;
        }
        case Audio::Alsa:
            return Make("alsasink");
        case Audio::Discard: {
            GstPtr<GstElement> sink = Make("fakesink");
            if (sink) g_object_set(sink.get(), "sync", TRUE, nullptr);
            return sink;
        }
    }
    return nullptr;
}

GstPtr<GstElement> SinkChoice::MakeVideo() {
    // The X sink also serves Wayland desktops through XWayland, where DISPLAY is set too.
    if (EnvSet("DISPLAY")) return Make("ximagesink");
    if (!EnvSet("WAYLAND_DISPLAY")) return nullptr;
    // A 4 s clip under weston: 0.19 s of CPU and 66 MB here, against the GL sink's 0.77 s
    // and 153 MB (which draws through a software renderer where the compositor has no GPU).
    if (GstPtr<GstElement> shm = Make("waylandsink")) return shm;
    return Make("glimagesink");
}

GstPtr<GstElement> SinkChoice::MakeWaylandVideo(void* display) {
    GstPtr<GstElement> sink = Make("waylandsink");
    if (!sink) return sink;
    // Given before the sink starts, so it never opens a connection of its own. The context's
    // type and field are GStreamer's Wayland library's (since 1.20; its headers come only
    // with a development package that pulls in OpenCV), spelt out here.
    GstContext* context = gst_context_new("GstWlDisplayHandleContextType", TRUE);
    gst_structure_set(gst_context_writable_structure(context), "display", G_TYPE_POINTER, display,
                      nullptr);
    gst_element_set_context(sink.get(), context);
    gst_context_unref(context);
    return sink;
}

GstPtr<GstElement> SinkChoice::MakePlaceholder() {
    return Make("fakesink");
}

}  // namespace mci
