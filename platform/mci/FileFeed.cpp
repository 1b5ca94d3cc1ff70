#include "FileFeed.h"

#include "Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mci {

namespace {

// What the source asks for is what a demuxer asked for; a hostile file may make that any
// number, and a buffer of it is allocated before it is filled.
constexpr guint kMaxRead = 4 << 20;
constexpr guint kDefaultRead = 64 * 1024;

}  // namespace

// One a source; the source's streaming thread is the only one that reads `at`.
struct FileFeed::Reader {
    std::shared_ptr<const FileFeed> feed;
    std::uint64_t at = 0;  // from the feed's start
};

FileFeed::FileFeed(int fd, std::uint64_t start, std::uint64_t end)
    : fd_(fd), start_(start), end_(std::max(start, end)) {}

FileFeed::~FileFeed() {
    if (fd_ >= 0) ::close(fd_);
}

void FileFeed::Setup(const std::shared_ptr<const FileFeed>& feed, GstElement* source) {
    if (!feed || !GST_IS_APP_SRC(source)) return;
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = &FileFeed::NeedData;
    callbacks.seek_data = &FileFeed::SeekData;
    gst_app_src_set_callbacks(GST_APP_SRC(source), &callbacks, new Reader{feed},
                              [](gpointer reader) { delete static_cast<Reader*>(reader); });
    g_object_set(source, "stream-type", GST_APP_STREAM_TYPE_RANDOM_ACCESS, "format",
                 GST_FORMAT_BYTES, "size", gint64(feed->end_ - feed->start_), nullptr);
    qCDebug(lcOpen) << "the pipeline reads from byte" << feed->start_ << "on";
}

void FileFeed::NeedData(GstAppSrc* source, guint length, gpointer data) noexcept {
    auto* reader = static_cast<Reader*>(data);
    const FileFeed& feed = *reader->feed;
    const std::uint64_t left =
        feed.end_ - feed.start_ - std::min(reader->at, feed.end_ - feed.start_);
    const guint want = length == 0 ? kDefaultRead : std::min(length, kMaxRead);
    const std::size_t n = std::size_t(std::min<std::uint64_t>(want, left));
    if (n == 0) {
        gst_app_src_end_of_stream(source);
        return;
    }
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, n, nullptr);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        if (buffer) gst_buffer_unref(buffer);
        GST_ELEMENT_ERROR(source, RESOURCE, NO_SPACE_LEFT, (nullptr), ("no buffer of %zu", n));
        return;
    }
    std::size_t got = 0;
    int error = 0;
    while (got < n) {
        const ssize_t r =
            ::pread(feed.fd_, map.data + got, n - got, off_t(feed.start_ + reader->at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) error = errno;
        if (r <= 0) break;
        got += std::size_t(r);
    }
    gst_buffer_unmap(buffer, &map);
    if (got == 0) {
        gst_buffer_unref(buffer);
        // Cut short since the open: what is there has been played.
        if (error == 0) {
            gst_app_src_end_of_stream(source);
        } else {
            GST_ELEMENT_ERROR(source, RESOURCE, READ, (nullptr), ("pread: %s", g_strerror(error)));
        }
        return;
    }
    gst_buffer_set_size(buffer, gssize(got));
    GST_BUFFER_OFFSET(buffer) = reader->at;
    GST_BUFFER_OFFSET_END(buffer) = reader->at + got;
    reader->at += got;
    gst_app_src_push_buffer(source, buffer);
}

gboolean FileFeed::SeekData(GstAppSrc*, guint64 offset, gpointer data) noexcept {
    auto* reader = static_cast<Reader*>(data);
    if (offset > reader->feed->end_ - reader->feed->start_) return FALSE;
    reader->at = offset;
    return TRUE;
}

}  // namespace mci
