#include "ChunkReader.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeader = 8;  // the id and the size

}  // namespace

ByteReader Chunk::ListBody() const {
    ByteReader list = body;
    return list.From(4);
}

std::optional<Chunk> ChunkReader::Stop(Error error) {
    done_ = true;
    error_ = error;
    return std::nullopt;
}

std::optional<Chunk> ChunkReader::Next() {
    if (done_) return std::nullopt;
    const std::size_t left = parent_.Size() - at_;
    // A single byte cannot start a chunk: in RIFF it is taken for a pad byte and passed over.
    if (left == 0 || (left == 1 && layout_ == Layout::Riff)) return Stop(Error::None);
    if (left < kHeader) return Stop(pastEnd_ == PastEnd::Cut ? Error::None : Error::ShortHeader);
    Chunk chunk;
    chunk.id = parent_.Tag(at_);
    chunk.size = layout_ == Layout::Riff ? parent_.Le32(at_ + 4) : parent_.Be32(at_ + 4);
    const std::size_t room = left - kHeader;
    if (chunk.size > room) {
        if (pastEnd_ == PastEnd::Refuse) return Stop(Error::PastParent);
        chunk.body = parent_.Sub(at_ + kHeader, room);
        done_ = true;
        return chunk;
    }
    chunk.body = parent_.Sub(at_ + kHeader, chunk.size);
    // The pad byte may be missing after the last chunk: the walk simply ends there.
    const std::size_t pad = layout_ == Layout::Riff ? chunk.size & 1 : 0;
    at_ = std::min(at_ + kHeader + chunk.size + pad, parent_.Size());
    return chunk;
}
