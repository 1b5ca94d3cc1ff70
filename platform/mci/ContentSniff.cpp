#include "ContentSniff.h"

#include "GstPtr.h"

#include <gst/base/gsttypefindhelper.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace mci {

namespace {

// Enough for every container's header; an audio file with a longer tag in front is simply
// not recognised here and gets the video sink.
constexpr std::size_t kHeadBytes = 4096;

}  // namespace

ContentSniff::ContentSniff(const QByteArray& fileName) {
    std::array<guint8, kHeadBytes> head{};
    const int fd = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t size = ::read(fd, head.data(), head.size());
    ::close(fd);
    if (size <= 0) return;
    GstTypeFindProbability probability = GST_TYPE_FIND_NONE;
    GstPtr<GstCaps> caps(
        gst_type_find_helper_for_data(nullptr, head.data(), gsize(size), &probability));
    if (!caps || gst_caps_is_empty(caps.get()) || probability < GST_TYPE_FIND_LIKELY) return;
    const char* name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
    mayHoldVideo_ = !g_str_has_prefix(name, "audio/");
}

}  // namespace mci
