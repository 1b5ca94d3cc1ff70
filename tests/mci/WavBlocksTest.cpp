// The length of block-coded WAV audio from the file's own chunks, on files written here: what
// the chunks say, as far as the file holds them, under any name the file system allows.
#include "WavBlocks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace {

using mci::WavBlocks;

std::string Le(std::uint32_t value, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char((value >> (8 * i)) & 0xff);
    return s;
}

// A chunk whose size field says `claimed` (by default, the truth), padded when odd.
std::string Chunk(const std::string& id, const std::string& body, std::int64_t claimed = -1) {
    std::string chunk = id + Le(std::uint32_t(claimed < 0 ? body.size() : claimed), 4) + body;
    return body.size() % 2 ? chunk + '\0' : chunk;
}

struct Format {
    std::uint16_t tag = 0x11;  // IMA ADPCM
    std::uint32_t rate = 22050;
    std::uint16_t blockAlign = 1024;
    std::uint16_t perBlock = 2041;  // what 1024 bytes of mono IMA ADPCM hold
    bool extended = true;           // the extra size and samples per block follow
};

std::string Fmt(const Format& f) {
    std::string body = Le(f.tag, 2) + Le(1, 2) + Le(f.rate, 4) + Le(f.rate / 2, 4) +
                       Le(f.blockAlign, 2) + Le(4, 2);
    if (f.extended) body += Le(2, 2) + Le(f.perBlock, 2);
    return Chunk("fmt ", body);
}

std::string Wave(const std::string& chunks) {
    return "RIFF" + Le(std::uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Data(std::size_t bytes, std::int64_t claimed = -1) {
    return Chunk("data", std::string(bytes, '\x11'), claimed);
}

constexpr std::int64_t kSecond = 1000000000;

struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::int64_t> ns;
    const char* fileName = "x.wav";
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A file whose blocks alone, counted by a rate of 65535, last exactly as many seconds as they
// have bytes: 300000 s, a count of samples times 10^9 past 2^64.
Format OneSampleByteBlocks(std::uint32_t rate) {
    Format f;
    f.rate = rate;
    f.blockAlign = 1;
    f.perBlock = 65535;
    return f;
}

const Case kCases[] = {
    {"FactCount", Wave(Fmt({}) + Chunk("fact", Le(44100, 4)) + Data(4096)), 2 * kSecond},
    {"WholeBlocksWithoutFact", Wave(Fmt({}) + Data(4 * 1024 + 100)), 4 * 2041 * kSecond / 22050},
    {"AfterAnOddChunk",
     Wave(Chunk("LIST", "odd") + Fmt({}) + Chunk("fact", Le(22050, 4)) + Data(100)), kSecond},
    {"DataSizePastTheFile", Wave(Fmt({}) + Data(2 * 1024, 0xffffffff)), 2 * 2041 * kSecond / 22050},
    // Files are bytes: a name in a legacy 8-bit encoding names the same file.
    {"NameThatIsNotUtf8", Wave(Fmt({}) + Chunk("fact", Le(44100, 4)) + Data(4096)), 2 * kSecond,
     "latin2 \xb3"
     "ad.wav"},
    {"BlockCountsPastWhatTimesHold", Wave(Fmt(OneSampleByteBlocks(65535)) + Data(300000)),
     300000 * kSecond},
    {"LengthBeyond2To63Nanoseconds", Wave(Fmt(OneSampleByteBlocks(1)) + Data(200000)),
     std::nullopt},
    {"NoSamplesPerBlock", Wave(Fmt({.extended = false}) + Data(4096)), std::nullopt},
    {"ShortFormatChunk", Wave(Chunk("fmt ", Le(0x11, 2) + Le(1, 2))), std::nullopt},
    // The header chunks come first; blocks further in than the head are not counted.
    {"DataBeyondTheHead", Wave(Fmt({}) + Chunk("JUNK", std::string(70000, '\0')) + Data(4096)),
     std::nullopt},
    {"Pcm", Wave(Fmt({.tag = 1}) + Chunk("fact", Le(44100, 4)) + Data(4096)), std::nullopt},
    {"NoRate", Wave(Fmt({.rate = 0}) + Chunk("fact", Le(44100, 4)) + Data(4096)), std::nullopt},
    {"NotWave", "RIFF" + Le(4, 4) + "AVI " + Fmt({}) + Data(4096), std::nullopt},
};

class WavLength : public ::testing::TestWithParam<Case> {};

TEST_P(WavLength, IsWhatTheChunksSay) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + c.fileName;
    std::ofstream(path.toStdString(), std::ios::binary) << c.bytes;
    EXPECT_EQ(WavBlocks::Length(path), c.ns);
    // By its bytes: the folder's removal goes by text, which such a name does not survive.
    std::remove(path.constData());
}

INSTANTIATE_TEST_SUITE_P(Files, WavLength, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
