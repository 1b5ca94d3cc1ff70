#include "StallWatch.h"

#include <gst/base/gstbasesink.h>

namespace mci {

namespace {

// Far beyond any lateness of a busy machine (a sink is normally fed ahead of the clock, by
// its buffer's length), and short enough that a stand-still which would cost an audible piece
// of the file is caught.
constexpr GstClockTime kStall = 1500 * GST_MSECOND;

// How late `buffer` reaches `sink`, in nanoseconds of running time (negative: early), and its
// stream time; false when the sink is not playing against the clock.
bool Lateness(GstElement* sink, GstPad* pad, GstBuffer* buffer, GstClockTimeDiff& late,
              std::int64_t& streamNs) {
    if (GST_STATE(sink) != GST_STATE_PLAYING || !GST_IS_BASE_SINK(sink) ||
        !gst_base_sink_get_sync(GST_BASE_SINK(sink)) || !GST_BUFFER_PTS_IS_VALID(buffer))
        return false;
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    if (!event) return false;
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    const bool timed = segment->format == GST_FORMAT_TIME;
    const GstClockTime running =
        timed ? gst_segment_to_running_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer))
              : GST_CLOCK_TIME_NONE;
    const GstClockTime stream =
        timed ? gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer))
              : GST_CLOCK_TIME_NONE;
    gst_event_unref(event);
    GstClock* clock = gst_element_get_clock(sink);
    if (!clock || !GST_CLOCK_TIME_IS_VALID(running) || !GST_CLOCK_TIME_IS_VALID(stream)) {
        if (clock) gst_object_unref(clock);
        return false;
    }
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    late = GST_CLOCK_DIFF(running, GST_CLOCK_DIFF(gst_element_get_base_time(sink), now));
    streamNs = std::int64_t(stream);
    return true;
}

}  // namespace

StallWatch::~StallWatch() {
    for (auto& [pad, id] : probes_) gst_pad_remove_probe(pad.get(), id);
}

void StallWatch::Watch(GstElement* sink) {
    if (!sink) return;
    GstPtr<GstPad> pad(gst_element_get_static_pad(sink, "sink"));
    if (!pad) return;
    const gulong id = gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &StallWatch::OnBuffer,
                                        this, nullptr);
    if (id) probes_.emplace_back(std::move(pad), id);
}

GstPadProbeReturn StallWatch::OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self) noexcept {
    auto* watch = static_cast<StallWatch*>(self);
    GstElement* sink = GST_PAD_PARENT(pad) ? GST_ELEMENT(GST_PAD_PARENT(pad)) : nullptr;
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstClockTimeDiff late = 0;
    std::int64_t streamNs = 0;
    if (watch->reported_ || !sink || !buffer || !Lateness(sink, pad, buffer, late, streamNs))
        return GST_PAD_PROBE_OK;
    if (late > GstClockTimeDiff(kStall) && !watch->reported_.exchange(true))
        watch->report_(streamNs);
    return GST_PAD_PROBE_OK;
}

}  // namespace mci
