#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mci {

// A look at a file's first bytes before the pipeline is built. A file that may hold video is
// given a video sink (its plug-in loaded, a connection to the display server once pictures
// come) and needs a video's memory to open; a file whose format can only hold audio is spared
// both.
class ContentSniff {
public:
    // Enough for every container's header. Give it the bytes after a file's leading tags,
    // which would otherwise be all it sees.
    static constexpr std::size_t kHeadBytes = 4096;

    // `head`: the file's first bytes; only the first kHeadBytes are looked at, so that what is
    // found does not hang on how much the caller read. GStreamer must be initialised.
    explicit ContentSniff(std::span<const std::uint8_t> head);

    // False only when the format is known and holds nothing but audio.
    bool MayHoldVideo() const { return mayHoldVideo_; }

private:
    bool mayHoldVideo_ = true;
};

}  // namespace mci
