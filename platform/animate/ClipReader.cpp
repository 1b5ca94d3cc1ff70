#include "ClipReader.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace {

// A run of bytes inside the file; every read is checked against its end.
class Bytes {
public:
    Bytes(const std::uint8_t* begin, std::size_t size, std::size_t base)
        : begin_(begin), size_(size), base_(base) {}
    std::size_t Size() const { return size_; }
    std::size_t Base() const { return base_; }  // offset of the first byte in the file
    std::uint32_t U32(std::size_t at) const {
        Need(at, 4);
        return std::uint32_t(begin_[at]) | std::uint32_t(begin_[at + 1]) << 8 |
               std::uint32_t(begin_[at + 2]) << 16 | std::uint32_t(begin_[at + 3]) << 24;
    }
    std::int32_t I32(std::size_t at) const { return std::int32_t(U32(at)); }
    std::uint16_t U16(std::size_t at) const {
        Need(at, 2);
        return std::uint16_t(begin_[at] | begin_[at + 1] << 8);
    }
    std::string_view Tag(std::size_t at) const {
        Need(at, 4);
        return {reinterpret_cast<const char*>(begin_ + at), 4};
    }
    Bytes Sub(std::size_t at, std::size_t size) const {
        Need(at, size);
        return Bytes(begin_ + at, size, base_ + at);
    }
    void Need(std::size_t at, std::size_t size) const {
        if (at > size_ || size > size_ - at) throw ClipError("truncated");
    }

private:
    const std::uint8_t* begin_;
    std::size_t size_;
    std::size_t base_;
};

struct Chunk {
    std::string_view id;
    Bytes body;
    std::size_t next;  // where the chunk after it starts, inside the parent
};

// The chunk at `at` in `parent`. Its size must fit in the parent; the pad byte that keeps
// chunks at even offsets may be missing after the last one.
Chunk ChunkAt(const Bytes& parent, std::size_t at) {
    if (parent.Size() - at < 8) throw ClipError("truncated chunk header");
    const std::uint32_t size = parent.U32(at + 4);
    if (size > parent.Size() - at - 8) throw ClipError("chunk larger than its list");
    const std::size_t end = at + 8 + size;
    return {parent.Tag(at), parent.Sub(at + 8, size), end + (size & 1)};
}

// A list's body after its four-letter type.
Bytes ListBody(const Chunk& list, std::string_view type) {
    if (list.id != "LIST" || list.body.Size() < 4 || list.body.Tag(0) != type)
        throw ClipError("expected LIST '" + std::string(type) + "'");
    return list.body.Sub(4, list.body.Size() - 4);
}

template <class F>
void ForEachChunk(const Bytes& list, F&& visit) {
    for (std::size_t at = 0; at < list.Size();) {
        // A single stray byte is the missing pad of the last chunk's odd size.
        if (list.Size() - at == 1) break;
        const Chunk chunk = ChunkAt(list, at);
        visit(chunk);
        at = chunk.next;
    }
}

struct StreamFacts {
    bool video = false;
    std::uint32_t scale = 0, rate = 0;
    std::optional<Bytes> format;
};

StreamFacts ReadStreamList(const Bytes& strl) {
    StreamFacts facts;
    bool header = false;
    ForEachChunk(strl, [&](const Chunk& c) {
        if (c.id == "strh") {
            if (c.body.Size() < 48) throw ClipError("stream header too short");
            header = true;
            facts.video = c.body.Tag(0) == "vids";
            facts.scale = c.body.U32(20);
            facts.rate = c.body.U32(24);
        } else if (c.id == "strf") {
            facts.format = c.body;
        }
    });
    if (!header || !facts.format) throw ClipError("stream without header or format");
    if (!facts.video) throw ClipError("not a video stream");
    return facts;
}

void ReadFormat(const Bytes& strf, Clip& clip) {
    if (strf.Size() < 40) throw ClipError("bitmap header too short");
    const std::uint32_t headerSize = strf.U32(0);
    if (headerSize < 40 || headerSize > strf.Size()) throw ClipError("bad bitmap header size");
    const std::int32_t width = strf.I32(4), height = strf.I32(8);
    const std::uint16_t planes = strf.U16(12), bits = strf.U16(14);
    const std::uint32_t compression = strf.U32(16), coloursUsed = strf.U32(32);
    if (width < 1 || width > kMaxClipSide || height == 0 || height < -kMaxClipSide ||
        height > kMaxClipSide)
        throw ClipError("bad frame size");
    if (planes != 1) throw ClipError("bad plane count");
    clip.width = width;
    clip.height = height < 0 ? -height : height;
    clip.bottomUp = height > 0;
    if (bits == 8 && (compression == 0 || compression == 1)) {
        clip.coding = compression == 0 ? Clip::Coding::Palette8 : Clip::Coding::Rle8;
    } else if (bits == 24 && compression == 0) {
        clip.coding = Clip::Coding::Rgb24;
        return;
    } else {
        throw ClipError("unsupported frame coding");
    }
    if (clip.coding == Clip::Coding::Rle8 && !clip.bottomUp) throw ClipError("top-down RLE frames");
    const std::uint32_t colours = coloursUsed == 0 ? 256 : coloursUsed;
    if (colours > 256) throw ClipError("palette too large");
    if (colours > (strf.Size() - headerSize) / 4) throw ClipError("palette truncated");
    clip.palette.assign(256, 0xff000000);
    for (std::uint32_t i = 0; i < colours; ++i)
        clip.palette[i] = 0xff000000 | (strf.U32(headerSize + 4 * i) & 0xffffff);
}

// Frame chunks of stream 00 in file order, also inside 'rec ' lists. Other chunks (padding,
// an index of another kind) are passed over.
void ReadFrames(const Bytes& movi, Clip& clip, int depth = 0) {
    ForEachChunk(movi, [&](const Chunk& c) {
        if (c.id == "LIST" && c.body.Size() >= 4 && c.body.Tag(0) == "rec " && depth == 0) {
            ReadFrames(c.body.Sub(4, c.body.Size() - 4), clip, depth + 1);
        } else if (c.id == "00db" || c.id == "00dc") {
            if (clip.frames.size() >= std::size_t(kMaxClipFrames))
                throw ClipError("too many frames");
            clip.frames.push_back({c.body.Base(), c.body.Size()});
        }
    });
}

std::uint32_t FramePeriod(std::uint32_t mainHeaderPeriod, const StreamFacts& stream) {
    std::uint64_t period = mainHeaderPeriod;
    if (stream.scale != 0 && stream.rate != 0)
        period = (std::uint64_t(stream.scale) * 1000000 + stream.rate / 2) / stream.rate;
    // From 1000 frames a second down to one frame in ten seconds.
    if (period < 1000 || period > 10000000) throw ClipError("bad frame rate");
    return std::uint32_t(period);
}

}  // namespace

Clip ReadClip(std::span<const std::uint8_t> file) {
    const Bytes all(file.data(), file.size(), 0);
    const Chunk riff = ChunkAt(all, 0);
    if (riff.id != "RIFF" || riff.body.Size() < 4 || riff.body.Tag(0) != "AVI ")
        throw ClipError("not a RIFF AVI file");
    const Bytes form = riff.body.Sub(4, riff.body.Size() - 4);

    const Chunk hdrlChunk = ChunkAt(form, 0);
    const Bytes hdrl = ListBody(hdrlChunk, "hdrl");
    const Chunk avih = ChunkAt(hdrl, 0);
    if (avih.id != "avih" || avih.body.Size() < 56) throw ClipError("no main header first");
    const std::uint32_t period = avih.body.U32(0), totalFrames = avih.body.U32(16);
    const std::uint32_t width = avih.body.U32(32), height = avih.body.U32(36);

    std::optional<StreamFacts> stream;
    ForEachChunk(hdrl.Sub(avih.next, hdrl.Size() - avih.next), [&](const Chunk& c) {
        if (c.id != "LIST" || c.body.Size() < 4 || c.body.Tag(0) != "strl") return;
        if (stream) throw ClipError("more than one stream");
        stream = ReadStreamList(ListBody(c, "strl"));
    });
    if (!stream) throw ClipError("no stream");

    Clip clip;
    ReadFormat(*stream->format, clip);
    if (std::uint32_t(clip.width) != width || std::uint32_t(clip.height) != height)
        throw ClipError("main header and stream disagree on the frame size");
    clip.microsecondsPerFrame = FramePeriod(period, *stream);

    bool movi = false;
    ForEachChunk(form.Sub(hdrlChunk.next, form.Size() - hdrlChunk.next), [&](const Chunk& c) {
        if (c.id != "LIST" || c.body.Size() < 4 || c.body.Tag(0) != "movi") return;
        if (movi) throw ClipError("more than one 'movi' list");
        movi = true;
        ReadFrames(ListBody(c, "movi"), clip);
    });
    if (clip.frames.empty()) throw ClipError("no frames");
    if (totalFrames != clip.frames.size())
        throw ClipError("main header's frame count differs from the frames present");

    clip.bytes.assign(file.begin(), file.end());
    return clip;
}
