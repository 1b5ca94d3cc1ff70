// Measuring MPEG audio from its frame headers: what lies around the frames (tags, junk, the
// budget running out) changes the count no more than it must.
#include "MpegAudioScan.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <string>

namespace {

using mci::MpegAudioScan;

// MPEG-1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes and 1152 samples a frame.
std::string Frames(int count) {
    std::string frame("\xff\xfb\x90\x00", 4);
    frame.resize(417, '\0');
    std::string all;
    for (int i = 0; i < count; ++i) all += frame;
    return all;
}

std::string Id3v2(int bodyBytes) {
    std::string tag("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) tag += char((bodyBytes >> shift) & 0x7f);
    return tag + std::string(std::size_t(bodyBytes), 'x');
}

constexpr std::int64_t kFrameNs = 1152LL * 1000000000 / 44100;

struct Case {
    const char* name;
    std::string bytes;
    bool found;
    std::uint64_t frames;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Scan : public ::testing::TestWithParam<Case> {};

TEST_P(Scan, CountsTheFramesAndNothingElse) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    const std::string path = dir.filePath("x.mp3").toStdString();
    std::ofstream(path, std::ios::binary) << c.bytes;
    const MpegAudioScan::Length length =
        MpegAudioScan::Run(QByteArray::fromStdString(path), std::chrono::milliseconds(1000));
    EXPECT_EQ(length.found, c.found);
    EXPECT_EQ(length.frames, c.frames);
    if (c.found) {
        EXPECT_TRUE(length.whole);
        EXPECT_NEAR(double(length.ns), double(c.frames * kFrameNs), 1e6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Scan,
    ::testing::Values(
        Case{"Plain", Frames(100), true, 100},
        Case{"StackedTags", Id3v2(10) + Id3v2(70000) + Id3v2(0) + Frames(100), true, 100},
        // A damaged stretch: the frames after it count, the bytes in it do not.
        Case{"JunkBetweenFrames", Frames(40) + std::string(3000, '\x55') + Frames(60), true, 100},
        // An ID3v1 tag at the end is no frame.
        Case{"TrailingTag", Frames(100) + "TAG" + std::string(125, ' '), true, 100},
        // One header alone is no stream: two bytes of 0xff occur in any data.
        Case{"NoRun", std::string("\xff\xfb\x90\x00", 4) + std::string(5000, 'a'), false, 0},
        Case{"Empty", std::string(), false, 0},
        // More tags than a tagger writes: the scan gives up within a bound instead of
        // walking them all.
        Case{"ThousandsOfTags",
             [] {
                 std::string s;
                 for (int i = 0; i < 10000; ++i) s += Id3v2(0);
                 return s + Frames(10);
             }(),
             false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Past its budget the scan estimates the rest from the share it read.
TEST(Scan, ScalesWhatItCouldNotReadInItsBudget) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("long.mp3").toStdString();
    std::ofstream(path, std::ios::binary) << Frames(20000);
    const MpegAudioScan::Length length =
        MpegAudioScan::Run(QByteArray::fromStdString(path), std::chrono::milliseconds(0));
    EXPECT_TRUE(length.found);
    EXPECT_FALSE(length.whole);
    EXPECT_LT(length.frames, 20000u);
    EXPECT_NEAR(double(length.ns), 20000.0 * kFrameNs, 20000.0 * kFrameNs * 0.01);
}

}  // namespace
