// libFuzzer target: the byte and chunk reader under every reader of outside bytes, on any
// bytes. The input is walked as RIFF (into every list and form) and as a Standard MIDI File,
// each way refusing and cutting chunks that run past their parent, and read at offsets the
// input itself gives. A chunk must lie inside its parent, where its offset says; a refusing
// walk gives whole chunks only, a cutting one never fails, nothing follows a cut chunk; a read
// answers from inside the bytes or fails. Anything else is a finding, and so is a read outside
// the input, which the sanitizers see.
#include "core/ChunkReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

using Layout = ChunkReader::Layout;
using PastEnd = ChunkReader::PastEnd;

const std::uint8_t* input = nullptr;

void Require(bool holds) {
    if (!holds) std::abort();
}

// Whether `inner` lies inside `outer`, both by offset and by address.
bool Inside(const ByteReader& inner, const ByteReader& outer) {
    const std::uint64_t begin = inner.Offset(), end = begin + inner.Size();
    return begin >= outer.Offset() && end <= outer.Offset() + outer.Size() &&
           (inner.Size() == 0 || inner.Bytes().data() == input + begin);
}

void Walk(const ByteReader& parent, Layout layout, PastEnd pastEnd, int depth) {
    ChunkReader chunks(parent, layout, pastEnd);
    std::uint64_t next = parent.Offset();  // no chunk's header may start before this
    bool cut = false;
    while (const auto chunk = chunks.Next()) {
        Require(!cut);
        Require(Inside(chunk->body, parent));
        Require(chunk->body.Offset() >= next + 8);
        Require(chunk->body.Size() <= chunk->size);
        Require(std::memcmp(chunk->id.data(), input + chunk->body.Offset() - 8, 4) == 0);
        cut = chunk->Cut();
        Require(!cut || pastEnd == PastEnd::Cut);
        next = chunk->body.Offset() + chunk->body.Size();
        if (layout == Layout::Riff && depth < 8 && (chunk->id == "LIST" || chunk->id == "RIFF"))
            Walk(chunk->ListBody(), layout, pastEnd, depth + 1);
    }
    Require(pastEnd == PastEnd::Refuse || !chunks.Failed());
    Require(!chunks.Next());
}

// Every width at `at`, each on a fresh copy: a read fails exactly where its bytes are not
// all there, and answers them where they are.
void ReadAt(const ByteReader& bytes, std::size_t at) {
    const std::uint8_t* b = bytes.Bytes().data() + (bytes.Has(at, 0) ? at : 0);
    ByteReader r = bytes;
    const std::uint8_t u8 = r.U8(at);
    Require(r.Failed() == !bytes.Has(at, 1) && (r.Failed() ? u8 == 0 : u8 == b[0]));
    r = bytes;
    const std::uint16_t le16 = r.Le16(at), be16 = r.Be16(at);
    Require(r.Failed() == !bytes.Has(at, 2));
    if (!r.Failed()) Require(le16 == (b[0] | b[1] << 8) && be16 == (b[0] << 8 | b[1]));
    r = bytes;
    const std::uint32_t le32 = r.Le32(at), be32 = r.Be32(at);
    Require(r.Failed() == !bytes.Has(at, 4));
    if (!r.Failed()) {
        Require(le32 == (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 |
                         std::uint32_t(b[1]) << 8 | b[0]));
        Require(be32 == (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                         std::uint32_t(b[2]) << 8 | b[3]));
    } else {
        Require(le32 == 0 && be32 == 0);
    }
    r = bytes;
    Require(r.Tag(at).size() == (bytes.Has(at, 4) ? 4u : 0u));
    r = bytes;
    const ByteReader rest = r.From(at);
    Require(r.Failed() == !bytes.Has(at, 0) && rest.Failed() == r.Failed());
    Require(r.Failed() ? rest.Size() == 0 : Inside(rest, bytes));
}

// Offsets from the input's own first words, and those around its end.
void Reads(ByteReader bytes) {
    const std::size_t size = bytes.Size();
    for (std::size_t at :
         {std::size_t(0), size - 4, size - 1, size, size + 1, ~std::size_t(0), ~std::size_t(0) - 2})
        ReadAt(bytes, at);
    for (std::size_t at = 0; at + 4 <= size && at < 16; at += 4) {
        ByteReader r = bytes;
        const std::uint32_t offset = r.Le32(at), length = r.Be32(at);
        ReadAt(bytes, offset);
        const ByteReader sub = r.Sub(offset, length);
        Require(r.Failed() == !bytes.Has(offset, length));
        Require(r.Failed() ? sub.Failed() && sub.Size() == 0 : Inside(sub, bytes));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input = data;
    const ByteReader bytes(std::span(data, size));
    for (Layout layout : {Layout::Riff, Layout::Smf})
        for (PastEnd pastEnd : {PastEnd::Refuse, PastEnd::Cut}) Walk(bytes, layout, pastEnd, 0);
    Reads(bytes);
    return 0;
}
