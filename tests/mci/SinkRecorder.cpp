#include "SinkRecorder.h"

#include <algorithm>
#include <cstdlib>

namespace mci_test {

namespace {

// A quarter of full scale: the fixtures' tone is at half, silence and dither far below.
constexpr int kLoud = 8192;

}  // namespace

SinkRecorder::SinkRecorder(const std::string& monitor) {
    gst_init(nullptr, nullptr);
    const std::string description =
        "pulsesrc device=" + monitor +
        " buffer-time=40000 latency-time=10000 ! audioconvert ! "
        "audio/x-raw,format=S16LE,channels=1 ! fakesink name=ear sync=false";
    GError* error = nullptr;
    pipeline_ = gst_parse_launch(description.c_str(), &error);
    if (error) g_error_free(error);
    if (!pipeline_) return;
    gst_object_ref_sink(pipeline_);
    GstElement* ear = gst_bin_get_by_name(GST_BIN(pipeline_), "ear");
    GstPad* pad = gst_element_get_static_pad(ear, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &SinkRecorder::OnBuffer, this, nullptr);
    gst_object_unref(pad);
    gst_object_unref(ear);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

SinkRecorder::~SinkRecorder() {
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
}

// The recorder's streaming thread runs this.
GstPadProbeReturn SinkRecorder::OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
    auto* recorder = static_cast<SinkRecorder*>(self);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_PAD_PROBE_OK;
    const auto* samples = reinterpret_cast<const gint16*>(map.data);
    int peak = 0;
    for (gsize i = 0; i < map.size / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    gst_buffer_unmap(buffer, &map);
    ++recorder->buffers_;
    recorder->peak_ = std::max(recorder->peak_.load(), peak);
    if (peak >= kLoud && !recorder->HeardSound())
        recorder->loudAt_ = Clock::now().time_since_epoch().count();
    return GST_PAD_PROBE_OK;
}

}  // namespace mci_test
