#pragma once

#include "core/ByteReader.h"

#include <cstdint>

namespace mci {

// The ID3v2 tags at the start of a file, walked by their declared sizes: ten bytes of header
// a tag are read, never a tag's body, so a tag of any size costs one read.
struct Id3v2Stack {
    // Far more than any tagger writes; each tag past the first costs GStreamer's demuxer a
    // nested copy of itself, and thousands of them freeze an open for seconds.
    static constexpr int kMaxTags = 64;

    int tags = 0;           // how many lie one after another
    std::uint64_t end = 0;  // where the bytes after the last of them begin
    bool tooMany = false;   // the walk stopped at kMaxTags with more to come

    // `header(at)` answers the ten bytes at `at` of the file, or an empty reader where the
    // file does not hold them.
    template <class Header>
    static Id3v2Stack Walk(Header&& header) {
        Id3v2Stack stack;
        for (;;) {
            ByteReader h = header(stack.end);
            if (!h.Matches(0, "ID3")) return stack;
            // Seven bits a byte: a byte with its top bit set is no tag's size.
            const std::uint32_t raw = h.Be32(6);
            const std::uint8_t flags = h.U8(5);
            if (h.Failed() || (raw & 0x80808080)) return stack;
            if (stack.tags == kMaxTags) {
                stack.tooMany = true;
                return stack;
            }
            const std::uint64_t size = (raw >> 24) << 21 | ((raw >> 16) & 0x7f) << 14 |
                                       ((raw >> 8) & 0x7f) << 7 | (raw & 0x7f);
            stack.end += 10 + size + ((flags & 0x10) ? 10 : 0);  // the footer flag
            ++stack.tags;
        }
    }
};

}  // namespace mci
