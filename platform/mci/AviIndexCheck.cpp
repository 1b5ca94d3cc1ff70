#include "AviIndexCheck.h"

#include "core/ChunkReader.h"

#include <unistd.h>

#include <cerrno>

namespace mci {

namespace {

constexpr std::uint64_t kEntryBytes = 16;  // id, flags, offset, size
constexpr std::uint64_t kChunkHeader = 8;

}  // namespace

std::optional<AviIndexCheck::Place> AviIndexCheck::Locate(std::span<const std::uint8_t> head,
                                                          std::uint64_t fileSize) {
    ByteReader file(head);
    if (!file.Matches(0, "RIFF") || !file.Matches(8, "AVI ")) return std::nullopt;
    ChunkReader chunks(file.From(12), ChunkReader::Layout::Riff, ChunkReader::PastEnd::Cut);
    while (const auto chunk = chunks.Next()) {
        if (!chunk->IsList("movi")) continue;
        Place place;
        place.moviBegin = chunk->body.Offset();
        place.moviEnd = place.moviBegin + chunk->size;
        place.index = place.moviEnd + (chunk->size & 1);
        if (place.moviEnd > fileSize) return std::nullopt;  // cut short: no index after it
        return place;
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> AviIndexCheck::Read(int fd, const Place& place,
                                                                 std::vector<std::uint8_t>& into) {
    auto readAt = [fd](std::uint64_t at, std::uint8_t* to, std::size_t size) {
        std::size_t have = 0;
        while (have < size) {
            const ssize_t got = ::pread(fd, to + have, size - have, off_t(at + have));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            have += std::size_t(got);
        }
        return true;
    };
    std::uint8_t header[kChunkHeader];
    if (!readAt(place.index, header, sizeof header)) return std::nullopt;
    ByteReader chunk(header);
    const std::uint32_t size = chunk.Le32(4);
    if (!chunk.Matches(0, "idx1") || size > kMostIndexBytes) return std::nullopt;
    into.resize(size);
    if (!readAt(place.index + kChunkHeader, into.data(), size)) return std::nullopt;
    return std::span<const std::uint8_t>(into);
}

// Offsets count from the list's type, as most writers put them, or from the file's start, as
// some do; the demuxer tells them apart by the first entry, and so does this.
bool AviIndexCheck::Damaged(const Place& place, std::span<const std::uint8_t> index) {
    ByteReader entries(index);
    const std::uint64_t count = index.size() / kEntryBytes;
    if (count == 0) return false;  // an empty index: the demuxer scans the list instead
    const std::uint64_t moviBytes = place.moviEnd - place.moviBegin;
    if (count * kChunkHeader > moviBytes) return true;
    const std::uint64_t base = entries.Le32(8) < place.moviBegin ? place.moviBegin : 0;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = base + entries.Le32(std::size_t(i * kEntryBytes + 8));
        const std::uint64_t size = entries.Le32(std::size_t(i * kEntryBytes + 12));
        const std::uint64_t whole = kChunkHeader + size + (size & 1);
        if (at < place.moviBegin || at + whole > place.moviEnd + (size & 1)) return true;
        total += whole;
        // Lists of interleaved chunks ('rec ') are indexed besides the chunks in them.
        if (total > 2 * moviBytes) return true;
    }
    return false;
}

}  // namespace mci
