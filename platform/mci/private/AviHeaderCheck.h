#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mci {

// A look at an AVI file's stream headers before the pipeline is built, for the values no real
// file declares and GStreamer cannot cope with. A video stream whose frame rate does not fit
// the caps' fractions (4294967295 frames a second, say) gets caps that nothing downstream
// accepts, and no element says so: the open would wait out its whole timeout. Such a file is
// refused at once as damaged. Only values beyond any writer are refused; anything merely
// unusual is left to the demuxer.
//
// Pure: no I/O, any bytes at all; safe to fuzz.
class AviHeaderCheck {
public:
    // The header list comes first in every AVI file; writers put at most a few kilobytes of
    // stream headers and padding before the first stream's.
    static constexpr std::size_t kHeadBytes = 65536;

    // Whether `head`, a file's first bytes, is an AVI file with a stream header the demuxer
    // must not see. Stops at the end of `head`; anything that is not AVI passes.
    static bool Absurd(std::span<const std::uint8_t> head);
};

}  // namespace mci
