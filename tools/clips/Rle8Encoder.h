#pragma once
// BI_RLE8 coding of 8-bit frames. A frame is width x height palette indices, top row first.

#include <cstdint>
#include <vector>

using IndexedFrame = std::vector<std::uint8_t>;

// Codes `frame` whole, or, given the frame before it, only the pixels that changed (the
// rest is passed over with cursor moves, as RLE8 delta frames do).
std::vector<std::uint8_t> EncodeRle8(const IndexedFrame& frame, const IndexedFrame* previous,
                                     int width, int height);
