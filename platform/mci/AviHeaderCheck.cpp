#include "AviHeaderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace mci {

namespace {

// The header list comes first in every AVI file; writers put at most a few kilobytes of
// stream headers and padding before the first stream's.
constexpr std::size_t kHeadBytes = 65536;

// GStreamer's fractions are signed 32-bit: a time scale or rate beyond that turns negative
// in the caps (0xffffffff frames a second is -1), which no element refuses aloud. No writer
// comes near: real files keep both to the few digits of a frame rate or a sample rate.
constexpr std::uint32_t kMaxField = 0x7fffffff;

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Le32(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

bool Tag(Bytes b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

// One chunk inside `b`: its tag at `at`, its payload clipped to what `b` holds.
struct Chunk {
    std::size_t tag;
    Bytes payload;
    std::size_t next;  // where the next chunk starts (past the end of `b` for the last)
};

std::optional<Chunk> ChunkAt(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 8) return std::nullopt;
    const std::size_t declared = Le32(b, at + 4);
    const std::size_t room = b.size() - at - 8;
    const std::size_t size = std::min(declared, room);
    // Chunks are padded to an even size.
    const std::size_t next = declared >= room ? b.size() : at + 8 + declared + (declared & 1);
    return Chunk{at, b.subspan(at + 8, size), next};
}

// A stream header ("strh"): its type, then the time scale and rate at 20 and 24.
bool AbsurdStream(Bytes strh) {
    if (strh.size() < 28 || !Tag(strh, 0, "vids")) return false;
    return Le32(strh, 20) > kMaxField || Le32(strh, 24) > kMaxField;
}

// The streams of a header list ("hdrl"), each a list "strl" holding its "strh".
bool AbsurdHeaderList(Bytes hdrl) {
    for (auto chunk = ChunkAt(hdrl, 0); chunk; chunk = ChunkAt(hdrl, chunk->next)) {
        if (!Tag(hdrl, chunk->tag, "LIST") || !Tag(chunk->payload, 0, "strl")) continue;
        const Bytes strl = chunk->payload.subspan(4);
        for (auto sub = ChunkAt(strl, 0); sub; sub = ChunkAt(strl, sub->next))
            if (Tag(strl, sub->tag, "strh") && AbsurdStream(sub->payload)) return true;
    }
    return false;
}

}  // namespace

bool AviHeaderCheck::Absurd(Bytes head) {
    if (!Tag(head, 0, "RIFF") || !Tag(head, 8, "AVI ")) return false;
    const Bytes riff = head.subspan(12);
    for (auto chunk = ChunkAt(riff, 0); chunk; chunk = ChunkAt(riff, chunk->next)) {
        if (Tag(riff, chunk->tag, "LIST") && Tag(chunk->payload, 0, "hdrl"))
            return AbsurdHeaderList(chunk->payload.subspan(4));
    }
    return false;
}

AviHeaderCheck::AviHeaderCheck(const QByteArray& fileName) {
    // By its bytes: a name need not decode as text.
    const int fd = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // the pipeline reports why
    std::vector<std::uint8_t> head(kHeadBytes);
    const ssize_t size = ::read(fd, head.data(), head.size());
    ::close(fd);
    if (size > 0 && Absurd(Bytes(head.data(), std::size_t(size)))) result_ = kErrNotMediaFile;
}

}  // namespace mci
