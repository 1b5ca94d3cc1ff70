#include "SinkListener.h"

#include <algorithm>
#include <cstdlib>

SinkListener::SinkListener(const std::string& monitor, int loud, int channels)
    : loud_(loud), channels_(channels) {
    gst_init(nullptr, nullptr);
    // 5 ms fragments: the listener's own delay must stay small against what it measures.
    const std::string description = "pulsesrc device=" + monitor +
                                    " buffer-time=20000 latency-time=5000 ! audioconvert ! "
                                    "audio/x-raw,format=S16LE,channels=" +
                                    std::to_string(channels) + ",rate=" + std::to_string(kRate) +
                                    " ! fakesink name=ear "
                                    "sync=false";
    GError* error = nullptr;
    pipeline_ = gst_parse_launch(description.c_str(), &error);
    if (error) g_error_free(error);
    if (!pipeline_) return;
    gst_object_ref_sink(pipeline_);
    GstElement* ear = gst_bin_get_by_name(GST_BIN(pipeline_), "ear");
    GstPad* pad = gst_element_get_static_pad(ear, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &SinkListener::OnBuffer, this, nullptr);
    gst_object_unref(pad);
    gst_object_unref(ear);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

SinkListener::~SinkListener() {
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
}

// The listener's streaming thread runs this.
GstPadProbeReturn SinkListener::OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
    auto* listener = static_cast<SinkListener*>(self);
    const auto arrived = Clock::now();
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_PAD_PROBE_OK;
    const auto* samples = reinterpret_cast<const gint16*>(map.data);
    const gsize count = map.size / 2;
    int peak = 0;
    for (gsize i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    {
        // From the first fragment that counts as sound on, as much as was asked for.
        std::lock_guard lock(listener->keptMutex_);
        const bool keeping = listener->heard_ || peak >= listener->loud_;
        if (keeping && listener->kept_.size() < listener->keep_) {
            const gsize room = listener->keep_ - listener->kept_.size();
            listener->kept_.insert(listener->kept_.end(), samples, samples + std::min(count, room));
        }
    }
    gst_buffer_unmap(buffer, &map);
    bool changed = listener->buffers_++ == 0;
    listener->peak_ = std::max(listener->peak_.load(), peak);
    if (peak >= listener->loud_) listener->lastSound_ = arrived.time_since_epoch().count();
    listener->lastFragment_ = arrived.time_since_epoch().count();
    if (peak >= listener->loud_ && !listener->heard_) {
        listener->at_ = arrived.time_since_epoch().count();
        listener->heard_ = true;
        changed = true;
    }
    if (changed) {
        std::lock_guard lock(listener->changedMutex_);
        if (listener->changed_) listener->changed_();
    }
    return GST_PAD_PROBE_OK;
}

void SinkListener::Reset() {
    std::lock_guard lock(keptMutex_);
    kept_.clear();
    heard_ = false;
}

bool SinkListener::QuietFor(int ms) const {
    const auto quiet = Clock::duration(lastFragment_ - lastSound_);
    return quiet >= std::chrono::milliseconds(ms);
}

void SinkListener::Keep(int ms) {
    std::lock_guard lock(keptMutex_);
    keep_ = std::size_t(ms) * kRate / 1000 * std::size_t(channels_);
}

std::vector<gint16> SinkListener::Kept() const {
    std::lock_guard lock(keptMutex_);
    return kept_;
}

void SinkListener::OnChange(std::function<void()> changed) {
    std::lock_guard lock(changedMutex_);
    changed_ = std::move(changed);
}
