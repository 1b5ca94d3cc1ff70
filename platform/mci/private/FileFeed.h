#pragma once

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <cstdint>
#include <memory>

namespace mci {

// Hands the pipeline the bytes of a file from an offset on, through an application source,
// so that what lies before (a stack of tags) is never read by any element. The source works
// in pull mode like the file source: the demuxers ask for ranges, each answered by one pread.
class FileFeed {
public:
    // The URI that has the decoder build the source this feeds.
    static constexpr const char* kUri = "appsrc://";

    // Takes `fd`, a regular file, and closes it with the last holder; feeds its bytes from
    // `start` to `end`.
    FileFeed(int fd, std::uint64_t start, std::uint64_t end);
    ~FileFeed();
    FileFeed(const FileFeed&) = delete;
    FileFeed& operator=(const FileFeed&) = delete;

    std::uint64_t Start() const { return start_; }
    // Sets up a source the decoder made for kUri: each time the pipeline builds its source, on
    // the thread that changes its state. The source keeps `feed` until it is gone.
    static void Setup(const std::shared_ptr<const FileFeed>& feed, GstElement* source);

private:
    struct Reader;
    static void NeedData(GstAppSrc* source, guint length, gpointer reader) noexcept;
    static gboolean SeekData(GstAppSrc* source, guint64 offset, gpointer reader) noexcept;

    int fd_;
    std::uint64_t start_;
    std::uint64_t end_;
};

}  // namespace mci
