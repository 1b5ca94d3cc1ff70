#pragma once
// Owning holders for GStreamer and GLib references: every reference the layer takes is held
// by one of these, so that no early return can leak or double-free a pipeline object.

#include <gst/gst.h>

#include <memory>

namespace mci {

struct GstDeleter {
    void operator()(GstElement* p) const { gst_object_unref(p); }
    void operator()(GstBus* p) const { gst_object_unref(p); }
    void operator()(GstPad* p) const { gst_object_unref(p); }
    void operator()(GstElementFactory* p) const { gst_object_unref(p); }
    void operator()(GstCaps* p) const { gst_caps_unref(p); }
    void operator()(GstTagList* p) const { gst_tag_list_unref(p); }
    void operator()(GstMessage* p) const { gst_message_unref(p); }
    void operator()(GError* p) const { g_error_free(p); }
    void operator()(gchar* p) const { g_free(p); }
};

template <typename T>
using GstPtr = std::unique_ptr<T, GstDeleter>;

// Factories hand out floating references; sinking one makes it ours to drop.
inline GstPtr<GstElement> AdoptElement(GstElement* floating) {
    if (!floating) return nullptr;
    return GstPtr<GstElement>(GST_ELEMENT(gst_object_ref_sink(floating)));
}

}  // namespace mci
