// The chunk reader on crafted byte strings, each walk written out as the chunks it gave (into
// every list) and how it ended: id:size@where its body starts+how much of it there is.
#include "core/ChunkReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Layout = ChunkReader::Layout;
using PastEnd = ChunkReader::PastEnd;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A RIFF chunk whose size field says `claimed` (by default, the truth), padded when odd.
Bytes Riff(const std::string& id, const Bytes& body, std::int64_t claimed = -1) {
    const auto size = std::uint32_t(claimed < 0 ? body.size() : claimed);
    Bytes chunk = Text(id) + Bytes{std::uint8_t(size), std::uint8_t(size >> 8),
                                   std::uint8_t(size >> 16), std::uint8_t(size >> 24)};
    chunk = chunk + body;
    if (claimed < 0 && body.size() % 2) chunk.push_back(0);
    return chunk;
}

// The same without the pad byte an odd size calls for.
Bytes Unpadded(const std::string& id, const Bytes& body) {
    Bytes chunk = Riff(id, body);
    if (body.size() % 2) chunk.pop_back();
    return chunk;
}

Bytes List(const std::string& type, const Bytes& chunks) {
    return Riff("LIST", Text(type) + chunks);
}

// A Standard MIDI File's chunk: a big-endian size and no pad.
Bytes Smf(const std::string& id, const Bytes& body, std::int64_t claimed = -1) {
    const auto size = std::uint32_t(claimed < 0 ? body.size() : claimed);
    return Text(id) +
           Bytes{std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8),
                 std::uint8_t(size)} +
           body;
}

std::string Walk(const ByteReader& parent, Layout layout, PastEnd pastEnd) {
    ChunkReader chunks(parent, layout, pastEnd);
    std::string walk;
    while (const auto chunk = chunks.Next()) {
        if (!walk.empty()) walk += ' ';
        walk += std::string(chunk->id) + ':' + std::to_string(chunk->size) + '@' +
                std::to_string(chunk->body.Offset()) + '+' + std::to_string(chunk->body.Size());
        if (chunk->id == "LIST") walk += '[' + Walk(chunk->ListBody(), layout, pastEnd) + ']';
    }
    switch (chunks.Failure()) {
        case ChunkReader::Error::None:
            break;
        case ChunkReader::Error::ShortHeader:
            walk += walk.empty() ? "!short" : " !short";
            break;
        case ChunkReader::Error::PastParent:
            walk += walk.empty() ? "!past" : " !past";
            break;
    }
    EXPECT_FALSE(chunks.Next()) << "a chunk after the walk ended";
    return walk;
}

struct Case {
    const char* name;
    Bytes bytes;
    std::string walk;
    Layout layout = Layout::Riff;
    PastEnd pastEnd = PastEnd::Refuse;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Bytes kFile = Riff("abcd", {1, 2}) + Riff("efgh", {});
const Bytes kHuge = Riff("huge", {1, 2, 3, 4}, 0xffffffff);
const Bytes kPastList = List("hdrl", Riff("strh", {1, 2, 3, 4}, 8)) + Riff("next", {5, 6, 7, 8});
const Bytes kCutHeader = Riff("abcd", {}) + Bytes{1, 2, 3, 4, 5};

const Case kCases[] = {
    {"Nothing", {}, ""},
    {"TwoChunks", kFile, "abcd:2@8+2 efgh:0@18+0"},
    {"OddSizeWithItsPad", Riff("odd ", {1, 2, 3}) + Riff("next", {9}), "odd :3@8+3 next:1@20+1"},
    {"OddSizeWithoutItsPadAtTheEnd", Unpadded("odd ", {1, 2, 3}), "odd :3@8+3"},
    // The pad is taken as written: a writer that left it out puts the next header a byte early.
    {"OddSizeWithoutItsPadBeforeAnother", Unpadded("odd ", {1, 2, 3}) + Riff("next", {}),
     "odd :3@8+3 !short"},
    {"OneStrayByteIsPadding", kFile + Bytes{0}, "abcd:2@8+2 efgh:0@18+0"},
    {"HeaderCutShort", kCutHeader, "abcd:0@8+0 !short"},
    {"HeaderCutShortInAHead", kCutHeader, "abcd:0@8+0", Layout::Riff, PastEnd::Cut},
    {"PastItsParent", Riff("big ", {1, 2}, 100), "!past"},
    {"PastItsParentInAHead", Riff("big ", {1, 2}, 100) + kFile, "big :100@8+20", Layout::Riff,
     PastEnd::Cut},
    {"SizeOf0xffffffff", kHuge, "!past"},
    {"SizeOf0xffffffffInAHead", kHuge, "huge:4294967295@8+4", Layout::Riff, PastEnd::Cut},
    // Inside the file, but not inside its list: the next chunk's bytes are not its own.
    {"PastItsListIntoTheNextChunk", kPastList, "LIST:16@8+16[!past] next:4@32+4"},
    {"PastItsListInAHead", kPastList, "LIST:16@8+16[strh:8@20+4] next:4@32+4", Layout::Riff,
     PastEnd::Cut},
    {"NestedLists",
     List("hdrl", Riff("avih", {1, 2, 3, 4}) +
                      List("strl", Riff("strh", {5, 6}) + Riff("strf", {7, 8, 9}))) +
         List("movi", Riff("00dc", {})),
     "LIST:50@8+50[avih:4@20+4 LIST:26@32+26[strh:2@44+2 strf:3@54+3]] "
     "LIST:12@66+12[00dc:0@78+0]"},
    {"ListWithoutItsType", Riff("LIST", {'h', 'd'}), "LIST:2@8+2[]"},
    {"BigEndianAndUnpadded", Smf("MTrk", {1, 2, 3}) + Smf("MTrk", {}), "MTrk:3@8+3 MTrk:0@19+0",
     Layout::Smf},
    {"BigEndianPastTheEnd", Smf("MTrk", {1, 2, 3}, 0x100), "!past", Layout::Smf},
    {"BigEndian0xffffffffInAHead", Smf("MTrk", {1, 2, 3}, 0xffffffff), "MTrk:4294967295@8+3",
     Layout::Smf, PastEnd::Cut},
    {"BigEndianStrayByte", Smf("MTrk", {}) + Bytes{0}, "MTrk:0@8+0 !short", Layout::Smf},
};

class ChunkWalk : public ::testing::TestWithParam<Case> {};

TEST_P(ChunkWalk, GivesEachChunkInsideItsParent) {
    const Case& c = GetParam();
    EXPECT_EQ(Walk(ByteReader(c.bytes), c.layout, c.pastEnd), c.walk);
}

INSTANTIATE_TEST_SUITE_P(Walks, ChunkWalk, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
