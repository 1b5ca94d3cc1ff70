// bench_bare_playbin FILE [video]
//
// The peer of the media layer's open: a playbin with its default flags and the sinks the
// layer would choose (the sound server's sink at the layer's period; the X sink when the
// file is a video, else a fake one), taken to PAUSED. Prints the milliseconds from the
// start of the process's GStreamer use to ASYNC_DONE, as the layer's open is timed.
#include <gst/gst.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [video]\n", argv[0]);
        return 2;
    }
    const bool video = argc > 2 && std::strcmp(argv[2], "video") == 0;
    const auto start = std::chrono::steady_clock::now();
    gst_init(nullptr, nullptr);
    gchar* uri = gst_filename_to_uri(argv[1], nullptr);
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* audio = gst_element_factory_make("pulsesink", nullptr);
    g_object_set(audio, "latency-time", gint64(20000), nullptr);
    GstElement* shown = gst_element_factory_make(video ? "ximagesink" : "fakesink", nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", audio, "video-sink", shown, nullptr);
    g_free(uri);

    GstBus* bus = gst_element_get_bus(playbin);
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const bool ready = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message) gst_message_unref(message);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(playbin);
    if (!ready) {
        std::fprintf(stderr, "%s did not preroll\n", argv[1]);
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
