// The clip reader and frame decoder on tiny AVI files built in memory.
#include "TinyAvi.h"
#include "animate/ClipReader.h"
#include "animate/FrameDecoder.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::ByteVector;
using testing_support::Find;
using testing_support::Patch32;
using testing_support::TinyAvi;

namespace {

// The rows of the decoded canvas, top first, as palette indices.
std::vector<ByteVector> Rows(const FrameDecoder& decoder, int width) {
    std::vector<ByteVector> rows;
    const ByteVector& pixels = decoder.Indices();
    for (std::size_t at = 0; at < pixels.size(); at += std::size_t(width))
        rows.emplace_back(pixels.begin() + long(at), pixels.begin() + long(at) + width);
    return rows;
}

// Two RLE8 frames of 4 x 2: the first fills both rows, the second moves over the bottom row
// and the first pixel of the top one and rewrites only the last three of the top.
TinyAvi TwoRleFrames() {
    TinyAvi avi;
    avi.frames = {{4, 1, 0, 0, 2, 2, 2, 3, 0, 1},         // bottom: 1 1 1 1; top: 2 2 3 3
                  {0, 2, 1, 1, 0, 3, 3, 0, 1, 0, 0, 1}};  // skip to (1, top); literal 3 0 1
    return avi;
}

Clip Read(const ByteVector& bytes) {
    return ReadClip(bytes);
}

}  // namespace

TEST(ClipReader, ReadsHeadersAndCarriesRleFramesIntoTheNext) {
    const ByteVector file = TwoRleFrames().Build();
    const Clip clip = Read(file);
    EXPECT_EQ(clip.width, 4);
    EXPECT_EQ(clip.height, 2);
    EXPECT_EQ(clip.coding, Clip::Coding::Rle8);
    EXPECT_EQ(clip.FrameCount(), 2);
    EXPECT_EQ(clip.microsecondsPerFrame, 40000u);
    EXPECT_EQ(clip.palette.at(1), 0xffff0000u);
    // The fields the animation strip reads straight from the file.
    auto at = [&](std::size_t o) { return file[o] | file[o + 1] << 8; };
    EXPECT_EQ(at(48), 2);
    EXPECT_EQ(at(64), 4);
    EXPECT_EQ(at(68), 2);

    FrameDecoder decoder(clip);
    decoder.Show(0);
    EXPECT_EQ(Rows(decoder, 4), (std::vector<ByteVector>{{2, 2, 3, 3}, {1, 1, 1, 1}}));
    decoder.Show(1);
    EXPECT_EQ(Rows(decoder, 4), (std::vector<ByteVector>{{2, 3, 0, 1}, {1, 1, 1, 1}}));
    EXPECT_EQ(decoder.ColourAt(0, 0), 0xff00ff00u);
    // Going back starts again from the first frame.
    decoder.Show(0);
    EXPECT_EQ(Rows(decoder, 4), (std::vector<ByteVector>{{2, 2, 3, 3}, {1, 1, 1, 1}}));
}

TEST(ClipReader, UncompressedPaletteFramesRunFromTheBottomWithPaddedRows) {
    TinyAvi avi;
    avi.width = 3;
    avi.compression = 0;
    // A 3 x 2 frame: rows of 3 bytes padded to 4, the bottom row first; then an empty chunk,
    // which repeats the frame before it.
    avi.frames = {{1, 2, 3, 9, 0, 1, 2, 9}, {}};
    const Clip clip = Read(avi.Build());
    EXPECT_EQ(clip.coding, Clip::Coding::Palette8);
    FrameDecoder decoder(clip);
    decoder.Show(1);
    EXPECT_EQ(Rows(decoder, 3), (std::vector<ByteVector>{{0, 1, 2}, {1, 2, 3}}));

    avi.height = -2;  // a top-down frame stores its top row first
    const Clip topDown = Read(avi.Build());
    FrameDecoder second(topDown);
    second.Show(0);
    EXPECT_EQ(Rows(second, 3), (std::vector<ByteVector>{{1, 2, 3}, {0, 1, 2}}));
}

TEST(ClipReader, TwentyFourBitFramesGiveTheirColours) {
    TinyAvi avi;
    avi.width = 2;
    avi.height = 1;
    avi.bits = 24;
    avi.compression = 0;
    avi.coloursUsed = 0;
    avi.palette.clear();
    avi.frames = {{0x30, 0x20, 0x10, 0xff, 0xfe, 0xfd, 0, 0}};  // blue, green, red per pixel
    const Clip clip = Read(avi.Build());
    FrameDecoder decoder(clip);
    decoder.Show(0);
    EXPECT_FALSE(decoder.Indexed());
    EXPECT_EQ(decoder.ColourAt(0, 0), 0xff102030u);
    EXPECT_EQ(decoder.ColourAt(1, 0), 0xfffdfeffu);
}

TEST(ClipReader, FindsFramesInsideRecordListsAndPassesOverPadding) {
    TinyAvi avi = TwoRleFrames();
    avi.recList = true;
    avi.junkInMovi = true;
    EXPECT_EQ(Read(avi.Build()).FrameCount(), 2);
}

TEST(ClipReader, TakesTheStreamRateOverTheMainHeaderPeriod) {
    TinyAvi avi = TwoRleFrames();
    avi.scale = 1001;
    avi.rate = 30000;  // 29.97 frames a second
    EXPECT_EQ(Read(avi.Build()).microsecondsPerFrame, 33367u);
    avi.scale = avi.rate = 0;  // no stream rate: the main header's period
    avi.microsecondsPerFrame = 50000;
    EXPECT_EQ(Read(avi.Build()).microsecondsPerFrame, 50000u);
}

TEST(ClipReader, EveryTruncationOfAValidFileIsRefused) {
    const ByteVector file = TwoRleFrames().Build();
    for (std::size_t size = 0; size < file.size(); ++size) {
        // RIFF sizes the file exactly, so any shorter prefix lacks bytes the chunks claim.
        const ByteVector cut(file.begin(), file.begin() + long(size));
        EXPECT_THROW(Read(cut), ClipError) << "cut at " << size;
    }
}

TEST(ClipReader, RefusesMalformedHeaders) {
    struct Case {
        const char* what;
        std::function<void(TinyAvi&)> change;
        std::function<void(ByteVector&)> patch;
    };
    const Case cases[] = {
        {"not RIFF", {}, [](ByteVector& b) { b[0] = 'X'; }},
        {"not an AVI form", {}, [](ByteVector& b) { b[8] = 'W'; }},
        {"RIFF larger than the file", {}, [](ByteVector& b) { Patch32(b, 4, 0x7fffffff); }},
        {"header list not first", {}, [](ByteVector& b) { b[Find(b, "hdrl")] = 'x'; }},
        {"main header not first", {}, [](ByteVector& b) { b[Find(b, "avih")] = 'x'; }},
        {"main header too short", {}, [](ByteVector& b) { Patch32(b, Find(b, "avih") + 4, 40); }},
        {"chunk larger than its list",
         {},
         [](ByteVector& b) { Patch32(b, Find(b, "strf") + 4, 5000); }},
        {"two streams", [](TinyAvi& a) { a.streams = 2; }, {}},
        {"a sound stream", [](TinyAvi& a) { a.streamType = "auds"; }, {}},
        {"no stream format", {}, [](ByteVector& b) { b[Find(b, "strf")] = 'x'; }},
        {"bitmap header size below 40", [](TinyAvi& a) { a.bitmapHeaderSize = 12; }, {}},
        {"bitmap header size beyond its chunk",
         {},
         [](ByteVector& b) { Patch32(b, Find(b, "strf") + 8, 4000); }},
        {"zero width", [](TinyAvi& a) { a.width = 0; }, {}},
        {"zero height", [](TinyAvi& a) { a.height = 0; }, {}},
        {"huge width", [](TinyAvi& a) { a.width = 1 << 20; }, {}},
        {"two planes", [](TinyAvi& a) { a.planes = 2; }, {}},
        {"16 bits a pixel", [](TinyAvi& a) { a.bits = 16; }, {}},
        {"RLE4", [](TinyAvi& a) { a.compression = 2; }, {}},
        {"top-down RLE", [](TinyAvi& a) { a.height = -2; }, {}},
        {"palette shorter than its count", [](TinyAvi& a) { a.coloursUsed = 200; }, {}},
        {"more than 256 colours", [](TinyAvi& a) { a.coloursUsed = 300; }, {}},
        {"frame size differs between headers", {}, [](ByteVector& b) { Patch32(b, 64, 5); }},
        {"frame count differs from the frames", [](TinyAvi& a) { a.totalFrames = 3; }, {}},
        {"no frames", [](TinyAvi& a) { a.frames.clear(); }, {}},
        {"no frame rate", [](TinyAvi& a) { a.scale = a.rate = a.microsecondsPerFrame = 0; }, {}},
        {"a frame in ten thousand years", [](TinyAvi& a) { a.scale = 1u << 31, a.rate = 1; }, {}},
    };
    for (const Case& c : cases) {
        TinyAvi avi = TwoRleFrames();
        if (c.change) c.change(avi);
        ByteVector bytes = avi.Build();
        if (c.patch) c.patch(bytes);
        EXPECT_THROW(Read(bytes), ClipError) << c.what;
    }
}

TEST(ClipReader, RefusesFramesThatAreShortOrDrawOutside) {
    struct Case {
        const char* what;
        std::uint32_t compression;
        ByteVector frame;
    };
    const Case cases[] = {
        {"uncompressed frame short of its rows", 0, {1, 2, 3, 4, 5, 6, 7}},
        {"run past the row's end", 1, {5, 1}},
        {"run after the last row", 1, {0, 0, 0, 0, 1, 1}},
        {"literal past the row's end", 1, {0, 5, 1, 2, 3, 4, 5, 0}},
        {"literal past the data", 1, {0, 4, 1, 2}},
        {"move past the right edge", 1, {0, 2, 5, 0}},
        {"move below the frame", 1, {0, 2, 0, 3}},
        {"move cut short", 1, {0, 2, 1}},
        {"code cut short", 1, {4}},
        {"ends of lines past the frame", 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TinyAvi avi;
        avi.compression = c.compression;
        avi.frames = {c.frame};
        const Clip clip = Read(avi.Build());
        FrameDecoder decoder(clip);
        EXPECT_THROW(decoder.Show(0), ClipError) << c.what;
        EXPECT_EQ(decoder.Current(), -1) << c.what;
    }
}

TEST(ClipReader, RleEndsAtItsMarkOrItsData) {
    TinyAvi avi;
    // Moving to the very end of the frame draws nothing and is fine; so is a frame whose
    // data stops without the end mark, and anything after the end mark is not read.
    avi.frames = {{0, 2, 4, 1, 0, 1, 9, 9}, {2, 3}, {0, 1, 0, 5}};
    const Clip clip = Read(avi.Build());
    FrameDecoder decoder(clip);
    ASSERT_NO_THROW(decoder.Show(2));
    EXPECT_EQ(Rows(decoder, 4), (std::vector<ByteVector>{{0, 0, 0, 0}, {3, 3, 0, 0}}));
}
