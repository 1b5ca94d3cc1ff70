#include "ClipReader.h"

#include "core/ChunkReader.h"

#include <optional>
#include <string_view>

namespace {

// The walk's refusal as the reader names it.
[[noreturn]] void ThrowWhy(const ChunkReader& chunks) {
    if (chunks.Failure() == ChunkReader::Error::PastParent)
        throw ClipError("chunk larger than its list");
    throw ClipError("truncated chunk header");
}

// The next chunk of a walk, which must be there.
Chunk FirstChunk(ChunkReader& chunks) {
    if (std::optional<Chunk> chunk = chunks.Next()) return *chunk;
    ThrowWhy(chunks);
}

// Every chunk still to come, each inside its parent.
template <class F>
void ForEachChunk(ChunkReader& chunks, F&& visit) {
    while (std::optional<Chunk> chunk = chunks.Next()) visit(*chunk);
    if (chunks.Failed()) ThrowWhy(chunks);
}

template <class F>
void ForEachChunk(const ByteReader& list, F&& visit) {
    ChunkReader chunks(list);
    ForEachChunk(chunks, visit);
}

// The chunks of a list that must be of `type`.
ByteReader ExpectList(const Chunk& list, std::string_view type) {
    if (!list.IsList(type)) throw ClipError("expected LIST '" + std::string(type) + "'");
    return list.ListBody();
}

struct StreamFacts {
    bool video = false;
    std::uint32_t scale = 0, rate = 0;
    std::optional<ByteReader> format;
};

// Every read below stays inside the sizes checked before it.
StreamFacts ReadStreamList(const ByteReader& strl) {
    StreamFacts facts;
    bool header = false;
    ForEachChunk(strl, [&](Chunk& c) {
        if (c.id == "strh") {
            if (c.body.Size() < 48) throw ClipError("stream header too short");
            header = true;
            facts.video = c.body.Matches(0, "vids");
            facts.scale = c.body.Le32(20);
            facts.rate = c.body.Le32(24);
        } else if (c.id == "strf") {
            facts.format = c.body;
        }
    });
    if (!header || !facts.format) throw ClipError("stream without header or format");
    if (!facts.video) throw ClipError("not a video stream");
    return facts;
}

void ReadFormat(ByteReader strf, Clip& clip) {
    if (strf.Size() < 40) throw ClipError("bitmap header too short");
    const std::uint32_t headerSize = strf.Le32(0);
    if (headerSize < 40 || headerSize > strf.Size()) throw ClipError("bad bitmap header size");
    const std::int32_t width = std::int32_t(strf.Le32(4)), height = std::int32_t(strf.Le32(8));
    const std::uint16_t planes = strf.Le16(12), bits = strf.Le16(14);
    const std::uint32_t compression = strf.Le32(16), coloursUsed = strf.Le32(32);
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
        clip.palette[i] = 0xff000000 | (strf.Le32(headerSize + 4 * i) & 0xffffff);
}

// Frame chunks of stream 00 in file order, also inside 'rec ' lists. Other chunks (padding,
// an index of another kind) are passed over.
void ReadFrames(const ByteReader& movi, Clip& clip, int depth = 0) {
    ForEachChunk(movi, [&](Chunk& c) {
        if (c.IsList("rec ") && depth == 0) {
            ReadFrames(c.ListBody(), clip, depth + 1);
        } else if (c.id == "00db" || c.id == "00dc") {
            if (clip.frames.size() >= std::size_t(kMaxClipFrames))
                throw ClipError("too many frames");
            clip.frames.push_back({std::size_t(c.body.Offset()), c.body.Size()});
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
    ChunkReader top{ByteReader(file)};
    const Chunk riff = FirstChunk(top);
    if (riff.id != "RIFF" || !riff.body.Matches(0, "AVI ")) throw ClipError("not a RIFF AVI file");

    ChunkReader form(riff.ListBody());
    const ByteReader hdrl = ExpectList(FirstChunk(form), "hdrl");
    ChunkReader headers(hdrl);
    Chunk avih = FirstChunk(headers);
    if (avih.id != "avih" || avih.body.Size() < 56) throw ClipError("no main header first");
    const std::uint32_t period = avih.body.Le32(0), totalFrames = avih.body.Le32(16);
    const std::uint32_t width = avih.body.Le32(32), height = avih.body.Le32(36);

    std::optional<StreamFacts> stream;
    ForEachChunk(headers, [&](Chunk& c) {
        if (!c.IsList("strl")) return;
        if (stream) throw ClipError("more than one stream");
        stream = ReadStreamList(c.ListBody());
    });
    if (!stream) throw ClipError("no stream");

    Clip clip;
    ReadFormat(*stream->format, clip);
    if (std::uint32_t(clip.width) != width || std::uint32_t(clip.height) != height)
        throw ClipError("main header and stream disagree on the frame size");
    clip.microsecondsPerFrame = FramePeriod(period, *stream);

    bool movi = false;
    ForEachChunk(form, [&](Chunk& c) {
        if (!c.IsList("movi")) return;
        if (movi) throw ClipError("more than one 'movi' list");
        movi = true;
        ReadFrames(c.ListBody(), clip);
    });
    if (clip.frames.empty()) throw ClipError("no frames");
    if (totalFrames != clip.frames.size())
        throw ClipError("main header's frame count differs from the frames present");

    clip.bytes.assign(file.begin(), file.end());
    return clip;
}
