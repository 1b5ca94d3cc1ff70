#pragma once
// The chunks inside one parent, in order: RIFF's (a four-byte id, a little-endian 32-bit size,
// the body, and a pad byte after an odd-sized body) or a Standard MIDI File's (the same with a
// big-endian size and no padding). Every size is measured against what is left of the parent
// before it is added to anything, so that no declared size, 0xffffffff included, wraps or
// reaches past it.
//
// A chunk running past the end of its parent is refused: the walk fails there. A look at a
// file's first bytes asks instead for such a chunk to be given cut to what the parent holds,
// since the rest of it was simply not read; the walk ends after it.

#include "ByteReader.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct Chunk {
    std::string_view id;     // the four bytes as they are
    std::uint32_t size = 0;  // as declared
    ByteReader body;         // the declared bytes, or as many as the parent holds when cut

    bool Cut() const { return body.Size() < size; }
    // A RIFF list of the four-letter `type`: the type opens its body, its chunks follow.
    bool IsList(std::string_view type) const { return id == "LIST" && body.Matches(0, type); }
    // The chunks of a list, after its type.
    ByteReader ListBody() const;
};

class ChunkReader {
public:
    enum class Layout { Riff, Smf };
    // What becomes of a chunk whose size runs past the end of its parent.
    enum class PastEnd { Refuse, Cut };
    enum class Error {
        None,
        ShortHeader,  // bytes left that cannot hold a chunk header
        PastParent,   // a chunk running past the end of its parent
    };

    explicit ChunkReader(ByteReader parent, Layout layout = Layout::Riff,
                         PastEnd pastEnd = PastEnd::Refuse)
        : parent_(parent), layout_(layout), pastEnd_(pastEnd) {}

    // The next chunk; nothing at the end of the parent, and nothing more once the walk failed.
    std::optional<Chunk> Next();
    // Why the walk stopped before the end, if it did; with PastEnd::Cut it never does.
    Error Failure() const { return error_; }
    bool Failed() const { return error_ != Error::None; }

private:
    std::optional<Chunk> Stop(Error error);

    ByteReader parent_;
    Layout layout_;
    PastEnd pastEnd_;
    std::size_t at_ = 0;  // where the next chunk's header starts
    bool done_ = false;
    Error error_ = Error::None;
};
