#include "ContentSniff.h"

#include "GstPtr.h"

#include <gst/base/gsttypefindhelper.h>

#include <algorithm>

namespace mci {

ContentSniff::ContentSniff(std::span<const std::uint8_t> head) {
    head = head.first(std::min(head.size(), kHeadBytes));
    if (head.empty()) return;
    GstTypeFindProbability probability = GST_TYPE_FIND_NONE;
    GstPtr<GstCaps> caps(
        gst_type_find_helper_for_data(nullptr, head.data(), head.size(), &probability));
    if (!caps || gst_caps_is_empty(caps.get()) || probability < GST_TYPE_FIND_LIKELY) return;
    const char* name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
    mayHoldVideo_ = !g_str_has_prefix(name, "audio/");
}

}  // namespace mci
