#include "ByteReader.h"

#include <algorithm>
#include <cstring>

bool ByteReader::Matches(std::size_t at, std::string_view text) const {
    return Has(at, text.size()) && std::memcmp(bytes_.data() + at, text.data(), text.size()) == 0;
}

const std::uint8_t* ByteReader::Need(std::size_t at, std::size_t n) {
    if (Has(at, n)) return bytes_.data() + at;
    failed_ = true;
    return nullptr;
}

std::uint8_t ByteReader::U8(std::size_t at) {
    const std::uint8_t* b = Need(at, 1);
    return b ? b[0] : 0;
}

std::uint16_t ByteReader::Le16(std::size_t at) {
    const std::uint8_t* b = Need(at, 2);
    return b ? std::uint16_t(b[0] | b[1] << 8) : 0;
}

std::uint32_t ByteReader::Le32(std::size_t at) {
    const std::uint8_t* b = Need(at, 4);
    if (!b) return 0;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::uint16_t ByteReader::Be16(std::size_t at) {
    const std::uint8_t* b = Need(at, 2);
    return b ? std::uint16_t(b[0] << 8 | b[1]) : 0;
}

std::uint32_t ByteReader::Be32(std::size_t at) {
    const std::uint8_t* b = Need(at, 4);
    if (!b) return 0;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
           std::uint32_t(b[3]);
}

std::string_view ByteReader::Tag(std::size_t at) {
    const std::uint8_t* b = Need(at, 4);
    return b ? std::string_view(reinterpret_cast<const char*>(b), 4) : std::string_view();
}

ByteReader ByteReader::Sub(std::size_t at, std::size_t n) {
    if (!Need(at, n)) {
        ByteReader none;
        none.failed_ = true;
        return none;
    }
    return ByteReader(bytes_.subspan(at, n), offset_ + at);
}

ByteReader ByteReader::From(std::size_t at) {
    return Sub(at, at <= bytes_.size() ? bytes_.size() - at : 0);
}

ByteReader ByteReader::First(std::size_t n) const {
    return ByteReader(bytes_.first(std::min(n, bytes_.size())), offset_);
}
