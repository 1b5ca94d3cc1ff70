#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mci {

// A look at a file's first bytes before the pipeline is built. Handing a pipeline a video sink
// costs a connection to the display server at once (about 60 ms per open on X11), whether
// or not the file has video; a file whose format can only hold audio is spared that.
class ContentSniff {
public:
    // Enough for every container's header; an audio file with a longer tag in front is simply
    // not recognised here and gets the video sink.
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
