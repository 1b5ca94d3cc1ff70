#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace mci {

// Counts the frames of a file's first video stream by parsing it, without decoding, in a
// pipeline of its own. Some streams carry their length nowhere a duration query can find it
// (an MPEG video elementary stream, whose parser only estimates from what it has seen; a
// program stream whose packs carry no clock): counting is the one way to know their length
// before they have been played through. Blocks the calling thread for at most `budget`.
class FrameCounter {
public:
    struct Count {
        std::uint64_t frames = 0;
        // False when the budget ran out: `frames` is then scaled from the share of the file
        // read so far.
        bool whole = false;
    };

    static Count Run(const std::string& uri, std::chrono::milliseconds budget);
};

}  // namespace mci
