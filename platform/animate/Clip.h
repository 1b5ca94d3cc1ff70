#pragma once
// A clip as the animation control plays it: one video stream of 8-bit palette frames
// (uncompressed or RLE8) or 24-bit uncompressed frames, read from a RIFF AVI file. The clip
// owns the file's bytes; each frame is a range inside them.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A file the control cannot play: malformed, truncated, or of a kind it does not play.
class ClipError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Clip {
    enum class Coding { Palette8, Rle8, Rgb24 };
    struct Frame {
        std::size_t offset = 0;  // into bytes
        std::size_t size = 0;    // 0: the frame repeats the one before
    };

    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    bool bottomUp = true;  // rows stored from the bottom, as a DIB normally is
    Coding coding = Coding::Rle8;
    std::vector<std::uint32_t> palette;  // 0xAARRGGBB, 256 entries for palette codings
    std::vector<Frame> frames;
    std::uint32_t microsecondsPerFrame = 0;

    int FrameCount() const { return int(frames.size()); }
};
