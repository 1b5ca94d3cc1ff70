// bench_sink_latency [PIPELINE]
//
// The sound sink's own delay: a tone straight into the sound server's sink, with the period
// the media layer uses, from the request to play to the first sound on TULVEX_TEST_SINK's
// monitor; an argument replaces the pipeline. Prints milliseconds; the first sound after
// Play is judged against this.
#include "SinkListener.h"
#include "SinkWaiter.h"

#include <gst/gst.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;

}  // namespace

int main(int argc, char* argv[]) {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    if (!sink) {
        std::fprintf(stderr, "needs the test sound server (scripts/test-env.sh)\n");
        return 1;
    }
    gst_init(nullptr, nullptr);
    SinkListener probe(std::string(sink) + ".monitor", SinkListener::kSoftest);
    SinkWaiter wait(probe);
    if (!wait.Until([&] { return probe.Started(); }, 5000ms)) return 1;
    GstElement* tone = gst_parse_launch(
        argc > 1 ? argv[1]
                 : "audiotestsrc freq=440 volume=0.5 ! audio/x-raw,rate=44100,channels=2 ! "
                   "pulsesink latency-time=20000 provide-clock=false",
        nullptr);
    if (!tone) return 1;
    // Straight to PLAYING: a sink that sat prerolled starts late by as long as it sat.
    probe.Reset();
    const auto pressed = SinkListener::Clock::now();
    gst_element_set_state(tone, GST_STATE_PLAYING);
    const bool heard = wait.Until([&] { return probe.HeardSound(); }, 5000ms);
    gst_element_set_state(tone, GST_STATE_NULL);
    gst_object_unref(tone);
    if (!heard) return 1;
    const auto ms = std::chrono::duration<double, std::milli>(probe.FirstSoundAt() - pressed);
    std::printf("%.1f\n", ms.count());
    return 0;
}
