// A play request chained right after another command in one handler, while the file ends
// during that command: the end of the earlier play must not end the new one, and the new one
// must still end when its own stream does.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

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

// Waits as one handler would, without turning the event loop: what the pipeline posts
// meanwhile stays queued until the chained commands have run.
void HoldUntilTheEnd(mci::Device& device) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (PositionOf(device) < LengthOf(device) && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
}

struct Chain {
    const char* name;
    const char* file;
    std::uint64_t fromEnd;  // where the first play starts: this many units before the end
    mci::Result (*command)(mci::Device&);
    bool playsOn;  // the chained play has a stream ahead of it
};

void PrintTo(const Chain& c, std::ostream* os) {
    *os << c.name;
}

class ChainedPlay : public ::testing::TestWithParam<Chain> {};

TEST_P(ChainedPlay, EndsOnlyWithItsOwnStream) {
    const Chain& chain = GetParam();
    auto device = OpenFixture(chain.file);
    ASSERT_TRUE(device);
    const std::uint64_t length = LengthOf(*device);
    ASSERT_EQ(device->Seek(length > chain.fromEnd ? length - chain.fromEnd : 0), mci::kOk);
    NotifyRecorder first, second;
    ASSERT_EQ(device->Play(&first), mci::kOk);
    HoldUntilTheEnd(*device);
    ASSERT_EQ(chain.command(*device), mci::kOk);
    ASSERT_EQ(device->Play(&second), mci::kOk);

    if (chain.playsOn) {
        PumpFor(400);
        EXPECT_EQ(second.results, Results{});
        EXPECT_EQ(ModeOf(*device), Mode::Playing);
        EXPECT_GT(PositionOf(*device), 0u);
        EXPECT_LT(PositionOf(*device), length);
    }
    // Whatever it had ahead of it, the play ends when the stream does, at the length.
    ASSERT_TRUE(WaitFor([&] { return !second.results.empty(); }, 10000));
    EXPECT_EQ(second.results, Results{NotifyResult::Successful});
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
    EXPECT_EQ(PositionOf(*device), length);
    EXPECT_EQ(first.results.size(), 1u);
}

mci::Result Stop(mci::Device& d) {
    return d.Stop();
}
mci::Result Pause(mci::Device& d) {
    return d.Pause();
}
mci::Result Rewind(mci::Device& d) {
    return d.SeekToStart();
}
// Long enough for the stream to be given back (a sound halted a second).
mci::Result StopAndSit(mci::Device& d) {
    const mci::Result r = d.Stop();
    PumpFor(1500);
    return r;
}
mci::Result StopAndRewind(mci::Device& d) {
    const mci::Result r = d.Stop();
    return r ? r : d.SeekToStart();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ChainedPlay,
    ::testing::Values(Chain{"StopThenPlay", "blip.wav", 100, &Stop, false},
                      Chain{"PauseThenPlay", "blip.wav", 100, &Pause, false},
                      Chain{"StopSitThenPlay", "blip.wav", 100, &StopAndSit, false},
                      Chain{"RewindThenPlay", "tone.wav", 60, &Rewind, true},
                      Chain{"StopRewindThenPlay", "tone.wav", 60, &StopAndRewind, true},
                      Chain{"RewindThenPlayMp3", "tone.mp3", 60, &Rewind, true},
                      Chain{"RewindThenPlayMidi", "song.mid", 60, &Rewind, true},
                      Chain{"RewindThenPlayAvi", "video.avi", 2, &Rewind, true},
                      Chain{"RewindThenPlayMov", "video.mov", 2, &Rewind, true},
                      Chain{"RewindThenPlayWmv", "video.wmv", 2, &Rewind, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
