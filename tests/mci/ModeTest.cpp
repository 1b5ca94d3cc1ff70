// The mode a device reports and the notifications it posts, over real playback.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using mci::Mode;
using mci::NotifyResult;
using mci_test::LengthOf;
using mci_test::ModeOf;
using mci_test::NotifyRecorder;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::PumpFor;
using testing_support::WaitFor;

using Results = std::vector<NotifyResult>;

TEST(MciModes, PauseHoldsResumeContinuesStopKeepsThePosition) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Playing);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > 300; }));

    ASSERT_EQ(device->Pause(), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Paused);
    const std::uint64_t paused = PositionOf(*device);
    PumpFor(200);
    EXPECT_EQ(PositionOf(*device), paused);

    ASSERT_EQ(device->Resume(&receiver), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Playing);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > paused + 200; }));

    ASSERT_EQ(device->Stop(), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    const std::uint64_t stopped = PositionOf(*device);
    EXPECT_GT(stopped, paused + 200);
    EXPECT_LT(stopped, LengthOf(*device));
    PumpFor(200);
    EXPECT_EQ(PositionOf(*device), stopped);
    EXPECT_EQ(receiver.results, (Results{NotifyResult::Aborted, NotifyResult::Aborted}));
    EXPECT_EQ(receiver.deviceIds.front(), device->Id());
}

class PlaysToTheEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(PlaysToTheEnd, NotifiesSuccessAndStopsAtTheLength) {
    auto device = OpenFixture(GetParam());
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }, 10000));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    EXPECT_EQ(PositionOf(*device), LengthOf(*device));
}

INSTANTIATE_TEST_SUITE_P(Files, PlaysToTheEnd,
                         ::testing::Values("tone.wav", "tone.mp3", "song.mid", "sloppy.mid",
                                           "song.rmi", "video.avi", "video.mpg", "video.mov",
                                           "video.wmv"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) c = std::isalnum(c) ? c : '_';
                             return name;
                         });

TEST(MciModes, PlayAtTheEndCompletesAtOnce) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    EXPECT_EQ(PositionOf(*device), LengthOf(*device));
}

TEST(MciModes, SecondPlaySupersedesTheFirst) {
    auto device = OpenFixture("tone.mp3");
    ASSERT_TRUE(device);
    NotifyRecorder first, second;
    ASSERT_EQ(device->Play(&first), mci::kOk);
    ASSERT_EQ(device->Play(&second), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !first.results.empty(); }));
    EXPECT_EQ(first.results, Results{NotifyResult::Superseded});
    EXPECT_EQ(ModeOf(*device), Mode::Playing);
    ASSERT_EQ(device->Stop(), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !second.results.empty(); }));
    EXPECT_EQ(second.results, Results{NotifyResult::Aborted});
    EXPECT_EQ(first.results.size(), 1u);
}

// Each way of ending a play request early, and what the device is left in.
struct Interruption {
    const char* name;
    mci::Result (*command)(mci::Device&);
    Mode after;
};

void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

class EndsPlayEarly : public ::testing::TestWithParam<Interruption> {};

TEST_P(EndsPlayEarly, AbortsTheNotification) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > 100; }));
    ASSERT_EQ(GetParam().command(*device), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Aborted});
    mci::Mode mode = Mode::NotReady;
    const bool closed = GetParam().after == Mode::NotReady;
    EXPECT_EQ(device->GetMode(mode), closed ? mci::kErrDeviceNotOpen : mci::kOk);
    EXPECT_EQ(mode, GetParam().after);
    PumpFor(100);
    EXPECT_EQ(receiver.results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EndsPlayEarly,
    ::testing::Values(
        Interruption{"Stop", [](mci::Device& d) { return d.Stop(); }, Mode::Stopped},
        Interruption{"Pause", [](mci::Device& d) { return d.Pause(); }, Mode::Paused},
        Interruption{"SeekToStart", [](mci::Device& d) { return d.SeekToStart(); }, Mode::Stopped},
        Interruption{"Seek", [](mci::Device& d) { return d.Seek(500); }, Mode::Stopped},
        // Closed: no mode any more.
        Interruption{"Close", [](mci::Device& d) { return d.Close(); }, Mode::NotReady}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MciModes, SeeksStopAtTheirPosition) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_EQ(device->Seek(1200), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    EXPECT_EQ(PositionOf(*device), 1200u);
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    EXPECT_EQ(PositionOf(*device), LengthOf(*device));
    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    EXPECT_EQ(PositionOf(*device), 0u);
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    EXPECT_EQ(device->Seek(LengthOf(*device) + 1), mci::kErrBadParameter);
}

// The first play after open goes through READY, which forgets the position; a seek made
// before it must still hold.
TEST(MciModes, FirstPlayStartsWhereTheDeviceWasSought) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Seek(1500), mci::kOk);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    EXPECT_GE(PositionOf(*device), 1500u);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > 1600; }));
}

TEST(MciModes, PlayAfterTheEndNeedsASeekToPlayAgain) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Seek(1700), mci::kOk);
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return receiver.results.size() == 1; }));
    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Playing);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > 100; }));
    EXPECT_EQ(device->Stop(), mci::kOk);
}

TEST(MciModes, DestroyedReceiverIsNotNotified) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    auto receiver = std::make_unique<NotifyRecorder>();
    ASSERT_EQ(device->Play(receiver.get()), mci::kOk);
    receiver.reset();
    EXPECT_EQ(device->Stop(), mci::kOk);
    PumpFor(50);
}

TEST(MciModes, StepIsOnlyForVideo) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Step(1, false), mci::kErrUnsupportedFunction);
    EXPECT_EQ(device->Step(1, true), mci::kErrUnsupportedFunction);
}

TEST(MciModes, CommandsAfterCloseAreRefused) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Close(), mci::kOk);
    std::uint64_t value = 0;
    EXPECT_EQ(device->Play(nullptr), mci::kErrDeviceNotOpen);
    EXPECT_EQ(device->Stop(), mci::kErrDeviceNotOpen);
    EXPECT_EQ(device->GetPosition(value), mci::kErrDeviceNotOpen);
    EXPECT_EQ(device->Close(), mci::kOk);
}

TEST(MciModes, ReportsOneTrackStartingAtZero) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    std::uint32_t tracks = 0;
    std::uint64_t start = 99;
    ASSERT_EQ(device->GetNumberOfTracks(tracks), mci::kOk);
    EXPECT_EQ(tracks, 1u);
    ASSERT_EQ(device->GetTrackStart(1, start), mci::kOk);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(device->GetTrackStart(2, start), mci::kErrBadParameter);
}

}  // namespace
