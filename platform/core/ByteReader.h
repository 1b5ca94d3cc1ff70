#pragma once
// Bytes from outside (a file, the first bytes of one, a chunk inside one) read through one set
// of bounds checks. A read that would pass the end reads nothing: it answers zero (an empty
// tag, an empty reader) and leaves the reader failed for good, so that a parser may read a
// whole header and ask once. Asking (Has, Matches) never fails a reader; reading does.
//
// A reader is a view, as cheap to copy as the span it holds: it owns nothing, allocates
// nothing and throws nothing. Offsets into it are from its first byte; Offset() says where
// that byte lies in the input the reader was first made from, so that what a parser finds
// deep inside can be named by its place in the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::uint64_t offset = 0)
        : bytes_(bytes), offset_(offset) {}

    std::size_t Size() const { return bytes_.size(); }
    std::uint64_t Offset() const { return offset_; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    // Whether a read has passed the end.
    bool Failed() const { return failed_; }

    // Whether `n` bytes at `at` lie inside.
    bool Has(std::size_t at, std::size_t n) const {
        return at <= bytes_.size() && n <= bytes_.size() - at;
    }
    // Whether the bytes at `at` are those of `text`; false where they are not all there.
    bool Matches(std::size_t at, std::string_view text) const;

    std::uint8_t U8(std::size_t at);
    std::uint16_t Le16(std::size_t at);
    std::uint32_t Le32(std::size_t at);
    std::uint16_t Be16(std::size_t at);
    std::uint32_t Be32(std::size_t at);
    // Four bytes as they are, the way chunk ids and form types are compared.
    std::string_view Tag(std::size_t at);

    // The `n` bytes at `at`; empty and failed, and this one failed too, if they are not there.
    ByteReader Sub(std::size_t at, std::size_t n);
    // Everything from `at` on.
    ByteReader From(std::size_t at);
    // The first `n` bytes, or all of them when there are fewer: the head of an input.
    ByteReader First(std::size_t n) const;

private:
    // The `n` bytes at `at`, or nullptr after failing.
    const std::uint8_t* Need(std::size_t at, std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};
