#include "FrameCounter.h"

#include "GstPtr.h"

#include <atomic>

namespace mci {

namespace {

// Written by streaming threads, read by the caller after the pipeline has stopped.
struct Tally {
    std::atomic<std::uint64_t> frames{0};
    std::atomic<std::uint64_t> bytesRead{0};
    std::atomic<bool> counting{false};
    GstElement* bin = nullptr;
};

GstPadProbeReturn CountFrame(GstPad*, GstPadProbeInfo*, gpointer data) noexcept {
    ++static_cast<Tally*>(data)->frames;
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn CountBytes(GstPad*, GstPadProbeInfo* info, gpointer data) noexcept {
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    auto& read = static_cast<Tally*>(data)->bytesRead;
    if (GST_BUFFER_OFFSET_IS_VALID(buffer)) {
        const std::uint64_t end = GST_BUFFER_OFFSET(buffer) + gst_buffer_get_size(buffer);
        std::uint64_t seen = read.load();
        while (end > seen && !read.compare_exchange_weak(seen, end)) {
        }
    }
    return GST_PAD_PROBE_OK;
}

bool IsVideo(GstPad* pad) {
    GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad));
    if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
    if (!caps || gst_caps_is_empty(caps.get())) return false;
    const char* name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
    return g_str_has_prefix(name, "video/");
}

// Every stream the parser finds ends in a sink of its own, so none stalls the others; the
// first video stream's buffers, one frame each once parsed, are counted.
void OnPadAdded(GstElement*, GstPad* pad, gpointer data) noexcept {
    auto* tally = static_cast<Tally*>(data);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink) return;
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(tally->bin), sink);
    gst_element_sync_state_with_parent(sink);
    GstPtr<GstPad> sinkPad(gst_element_get_static_pad(sink, "sink"));
    if (gst_pad_link(pad, sinkPad.get()) != GST_PAD_LINK_OK) return;
    if (IsVideo(pad) && !tally->counting.exchange(true))
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CountFrame, tally, nullptr);
}

std::uint64_t FileBytes(GstElement* source) {
    gint64 size = -1;
    if (!gst_element_query_duration(source, GST_FORMAT_BYTES, &size) || size <= 0) return 0;
    return std::uint64_t(size);
}

}  // namespace

FrameCounter::Count FrameCounter::Run(const std::string& uri, std::chrono::milliseconds budget) {
    GstPtr<GstElement> bin = AdoptElement(gst_pipeline_new(nullptr));
    GstElement* source = gst_element_make_from_uri(GST_URI_SRC, uri.c_str(), nullptr, nullptr);
    GstElement* parser = gst_element_factory_make("parsebin", nullptr);
    if (!bin || !source || !parser) {
        if (source) gst_object_unref(source);
        if (parser) gst_object_unref(parser);
        return {};
    }
    Tally tally;
    tally.bin = bin.get();
    gst_bin_add_many(GST_BIN(bin.get()), source, parser, nullptr);
    if (!gst_element_link(source, parser)) return {};
    g_signal_connect(parser, "pad-added", G_CALLBACK(&OnPadAdded), &tally);
    GstPtr<GstPad> sourcePad(gst_element_get_static_pad(source, "src"));
    gst_pad_add_probe(sourcePad.get(), GST_PAD_PROBE_TYPE_BUFFER, &CountBytes, &tally, nullptr);

    GstPtr<GstBus> bus(gst_element_get_bus(bin.get()));
    bool whole = false;
    if (gst_element_set_state(bin.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        const auto timeout = std::chrono::duration_cast<std::chrono::nanoseconds>(budget).count();
        GstPtr<GstMessage> end(gst_bus_timed_pop_filtered(
            bus.get(), GstClockTime(timeout), GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
        whole = end && GST_MESSAGE_TYPE(end.get()) == GST_MESSAGE_EOS;
    }
    const std::uint64_t total = FileBytes(source);
    gst_element_set_state(bin.get(), GST_STATE_NULL);
    g_signal_handlers_disconnect_by_data(parser, &tally);

    Count count{tally.frames.load(), whole};
    const std::uint64_t read = tally.bytesRead.load();
    if (!whole && read > 0 && total > read)
        count.frames = gst_util_uint64_scale(count.frames, total, read);
    return count;
}

}  // namespace mci
