#pragma once
// Builds small AVI files in memory for the clip reader's tests. Every field the reader looks
// at can be set, so a test states the one thing its file gets wrong.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using ByteVector = std::vector<std::uint8_t>;

struct TinyAvi {
    int width = 4, height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 1;  // BI_RLE8
    std::uint32_t coloursUsed = 4;
    std::vector<std::uint32_t> palette = {0xffffff, 0xff0000, 0x00ff00, 0x0000ff};
    std::vector<ByteVector> frames;
    std::uint32_t microsecondsPerFrame = 40000;
    std::uint32_t scale = 1, rate = 25;
    std::string streamType = "vids";
    int streams = 1;
    std::int64_t totalFrames = -1;  // -1: the number of frames
    std::uint32_t bitmapHeaderSize = 40;
    std::uint16_t planes = 1;
    bool recList = false;  // frames inside a 'rec ' list
    bool junkInMovi = false;

    ByteVector Build() const;
};

// Puts a 32-bit little-endian value at `at`.
void Patch32(ByteVector& bytes, std::size_t at, std::uint32_t value);
// Offset of the first occurrence of a four-letter tag.
std::size_t Find(const ByteVector& bytes, const char* tag);

}  // namespace testing_support
