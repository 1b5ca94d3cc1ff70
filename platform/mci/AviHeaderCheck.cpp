#include "AviHeaderCheck.h"

#include "core/ChunkReader.h"

namespace mci {

namespace {

// GStreamer's fractions are signed 32-bit: a time scale or rate beyond that turns negative
// in the caps (0xffffffff frames a second is -1), which no element refuses aloud. No writer
// comes near: real files keep both to the few digits of a frame rate or a sample rate.
constexpr std::uint32_t kMaxField = 0x7fffffff;

// Chunks are taken as far as the head holds them: the rest of the file was not read.
ChunkReader ChunksOf(const ByteReader& parent) {
    return ChunkReader(parent, ChunkReader::Layout::Riff, ChunkReader::PastEnd::Cut);
}

// A stream header ("strh"): its type, then the time scale and rate at 20 and 24.
bool AbsurdStream(ByteReader strh) {
    if (strh.Size() < 28 || !strh.Matches(0, "vids")) return false;
    return strh.Le32(20) > kMaxField || strh.Le32(24) > kMaxField;
}

// The streams of a header list ("hdrl"), each a list "strl" holding its "strh".
bool AbsurdHeaderList(const ByteReader& hdrl) {
    ChunkReader lists = ChunksOf(hdrl);
    while (const auto list = lists.Next()) {
        if (!list->IsList("strl")) continue;
        ChunkReader headers = ChunksOf(list->ListBody());
        while (const auto header = headers.Next())
            if (header->id == "strh" && AbsurdStream(header->body)) return true;
    }
    return false;
}

}  // namespace

bool AviHeaderCheck::Absurd(std::span<const std::uint8_t> head) {
    ByteReader file(head);
    if (!file.Matches(0, "RIFF") || !file.Matches(8, "AVI ")) return false;
    // The form's own size is not trusted: a head holds only part of it anyway.
    ChunkReader chunks = ChunksOf(file.From(12));
    while (const auto chunk = chunks.Next())
        if (chunk->IsList("hdrl")) return AbsurdHeaderList(chunk->ListBody());
    return false;
}

}  // namespace mci
