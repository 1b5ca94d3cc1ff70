// Audio files whose length is in no header the parser reads at open, as real encoders write
// most MP3s: the length is learnt from the frames, the file plays from its start to its real
// end, and the end fixes the length. A length never reads as zero.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mci::Mode;
using mci::NotifyResult;
using mci_test::LengthOf;
using mci_test::ModeOf;
using mci_test::NotifyRecorder;
using mci_test::PositionOf;
using testing_support::WaitFor;

using Results = std::vector<NotifyResult>;

struct Kind {
    const char* file;
    std::uint64_t ms;  // what was encoded; the encoder pads it by a frame or two
};

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.file;
}

std::string PathOf(const Kind& kind) {
    const std::string name = kind.file;
    if (name.rfind("sample:", 0) == 0) return std::string(TULVEX_SAMPLES) + "/" + name.substr(7);
    return testing_support::Fixture(name);
}

std::unique_ptr<mci::Device> Open(const Kind& kind) {
    std::unique_ptr<mci::Device> device;
    QString text;
    EXPECT_EQ(mci::OpenElement(QString::fromStdString(PathOf(kind)), false, device, &text),
              mci::kOk)
        << text.toStdString();
    return device;
}

class AudioLength : public ::testing::TestWithParam<Kind> {};

// The whole file, twice: the second time from the rewind after the end, by the length the
// first play fixed.
TEST_P(AudioLength, IsMeasuredAtOpenAndPlaysToTheRealEnd) {
    const Kind& kind = GetParam();
    auto device = Open(kind);
    ASSERT_TRUE(device);
    const std::uint64_t expected = kind.ms;
    const std::uint64_t atOpen = LengthOf(*device);
    EXPECT_GE(atOpen, expected - 50);
    EXPECT_LE(atOpen, expected + 150);
    EXPECT_EQ(PositionOf(*device), 0u);

    std::uint64_t ended = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        NotifyRecorder receiver;
        ASSERT_EQ(device->Play(&receiver), mci::kOk);
        EXPECT_EQ(ModeOf(*device), Mode::Playing);
        std::uint64_t last = 0;
        int moves = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::uint64_t now = PositionOf(*device);
                if (now > last) ++moves;
                EXPECT_GE(now, last) << "the position went back";
                EXPECT_LE(now, LengthOf(*device)) << "the position passed the length";
                last = now;
                return !receiver.results.empty();
            },
            4 * expected));
        EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
        EXPECT_GE(moves, 10) << "it ended before it had played";
        EXPECT_EQ(ModeOf(*device), Mode::Stopped);
        EXPECT_EQ(PositionOf(*device), LengthOf(*device));
        EXPECT_GE(LengthOf(*device), expected - 50);
        EXPECT_LE(LengthOf(*device), expected + 150);
        if (round == 0) ended = LengthOf(*device);
        EXPECT_EQ(LengthOf(*device), ended) << "the end moved";
        ASSERT_EQ(device->SeekToStart(), mci::kOk);
        EXPECT_EQ(PositionOf(*device), 0u);
    }
}

class AudioSeek : public AudioLength {};

// Seeking by an estimated length: to the middle plays the second half, to the end is over.
TEST_P(AudioSeek, SeeksByTheLengthLearnt) {
    auto device = Open(GetParam());
    ASSERT_TRUE(device);
    const std::uint64_t length = LengthOf(*device);
    ASSERT_EQ(device->Seek(length / 2), mci::kOk);
    const std::uint64_t middle = PositionOf(*device);
    EXPECT_NEAR(double(middle), double(length / 2), 60.0);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }, 8000));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    EXPECT_EQ(PositionOf(*device), LengthOf(*device));
    NotifyRecorder atEnd;
    ASSERT_EQ(device->Play(&atEnd), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !atEnd.results.empty(); }));
    EXPECT_EQ(atEnd.results, Results{NotifyResult::Successful});
}

const Kind kMpegKinds[] = {
    {"cbr-noinfo.mp3", 2000}, {"vbr-xing.mp3", 2000},    {"vbr-noheader.mp3", 2000},
    {"mpeg2.mp3", 2000},      {"mpeg25.mp3", 2000},      {"layer2.mp2", 2000},
    {"picture.mp3", 2000},    {"sample:tune.mp3", 6400},
};

std::string NameOf(const ::testing::TestParamInfo<Kind>& info) {
    std::string name = info.param.file;
    for (char& c : name) c = std::isalnum(c) ? c : '_';
    return name;
}

// Nothing tells these lengths before the end: unknown is not zero, and nothing can be sought
// by it; the file plays to its end, which makes the length known.
class UnknownAudioLength : public AudioLength {};

TEST_P(UnknownAudioLength, IsUnknownUntilTheEndAndThenKnown) {
    auto device = Open(GetParam());
    ASSERT_TRUE(device);
    std::uint64_t length = 0;
    EXPECT_EQ(device->GetLength(length), mci::kErrLengthUnknown);
    EXPECT_EQ(device->SeekToEnd(), mci::kErrLengthUnknown);
    EXPECT_EQ(device->Seek(1000), mci::kErrLengthUnknown);
    EXPECT_EQ(PositionOf(*device), 0u);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    std::uint64_t last = 0;
    int moves = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::uint64_t now = PositionOf(*device);
            moves += now > last;
            last = std::max(last, now);
            return !receiver.results.empty();
        },
        8000));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
    EXPECT_GE(moves, 10);
    ASSERT_EQ(device->GetLength(length), mci::kOk);
    EXPECT_NEAR(double(length), double(GetParam().ms), 100.0);
    EXPECT_EQ(PositionOf(*device), length);
    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    ASSERT_EQ(device->Seek(length / 2), mci::kOk);
    EXPECT_NEAR(double(PositionOf(*device)), double(length / 2), 60.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AudioLength, ::testing::ValuesIn(kMpegKinds), NameOf);
INSTANTIATE_TEST_SUITE_P(Streams, UnknownAudioLength,
                         ::testing::Values(Kind{"tone.aac", 2000}, Kind{"stream.flac", 2000}),
                         NameOf);
// MS-ADPCM, whose header's byte rate is wrong: its length comes from its own chunks. Its
// parser maps a seek's time to bytes by that same rate, so seeks are not in the table.
INSTANTIATE_TEST_SUITE_P(Blocks, AudioLength, ::testing::Values(Kind{"adpcm.wav", 4000}), NameOf);
INSTANTIATE_TEST_SUITE_P(Kinds, AudioSeek, ::testing::ValuesIn(kMpegKinds), NameOf);

}  // namespace
