// Every phase a device can be in against every command, on real pipelines of each device
// type: the phase that follows, the command's answer and the notices it settles.
#include "DeviceTestSupport.h"
#include "GstDevice.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mci::GstDevice;
using mci::NotifyResult;
using mci_test::LengthOf;
using mci_test::NotifyRecorder;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::PumpFor;
using testing_support::WaitFor;
using Phase = GstDevice::Phase;
using Results = std::vector<NotifyResult>;

enum class Command { Play, Pause, Stop, SeekToStart, SeekToEnd, Step, Close };

constexpr const char* kPhases[] = {"Stopped", "Paused", "Playing", "AtEnd", "Failed", "Closed"};
constexpr const char* kCommands[] = {"Play",      "Pause", "Stop", "SeekToStart",
                                     "SeekToEnd", "Step",  "Close"};

struct Row {
    Phase from;
    Command command;
    Phase to;
    // What the play request in force when the command came (there is one only while
    // playing) ends with; nothing when it is still in force.
    std::optional<NotifyResult> earlier;
    // What the command's own play request ends with (Play only).
    std::optional<NotifyResult> own;
    // Stepping a device without video is refused and changes nothing.
    bool audioRefuses = false;
};

constexpr auto kAborted = NotifyResult::Aborted;

const Row kRows[] = {
    {Phase::Stopped, Command::Play, Phase::Playing, {}, {}},
    {Phase::Stopped, Command::Pause, Phase::Paused, {}, {}},
    {Phase::Stopped, Command::Stop, Phase::Stopped, {}, {}},
    {Phase::Stopped, Command::SeekToStart, Phase::Stopped, {}, {}},
    {Phase::Stopped, Command::SeekToEnd, Phase::AtEnd, {}, {}},
    {Phase::Stopped, Command::Step, Phase::Stopped, {}, {}, true},
    {Phase::Stopped, Command::Close, Phase::Closed, {}, {}},
    {Phase::Paused, Command::Play, Phase::Playing, {}, {}},
    {Phase::Paused, Command::Pause, Phase::Paused, {}, {}},
    {Phase::Paused, Command::Stop, Phase::Stopped, {}, {}},
    {Phase::Paused, Command::SeekToStart, Phase::Stopped, {}, {}},
    {Phase::Paused, Command::SeekToEnd, Phase::AtEnd, {}, {}},
    {Phase::Paused, Command::Step, Phase::Paused, {}, {}, true},
    {Phase::Paused, Command::Close, Phase::Closed, {}, {}},
    {Phase::Playing, Command::Play, Phase::Playing, NotifyResult::Superseded, {}},
    {Phase::Playing, Command::Pause, Phase::Paused, kAborted, {}},
    {Phase::Playing, Command::Stop, Phase::Stopped, kAborted, {}},
    {Phase::Playing, Command::SeekToStart, Phase::Stopped, kAborted, {}},
    {Phase::Playing, Command::SeekToEnd, Phase::AtEnd, kAborted, {}},
    {Phase::Playing, Command::Step, Phase::Paused, kAborted, {}, true},
    {Phase::Playing, Command::Close, Phase::Closed, kAborted, {}},
    {Phase::AtEnd, Command::Play, Phase::AtEnd, {}, NotifyResult::Successful},
    // A halt at the end leaves the end where it is: no device is paused past its last sound.
    {Phase::AtEnd, Command::Pause, Phase::AtEnd, {}, {}},
    {Phase::AtEnd, Command::Stop, Phase::AtEnd, {}, {}},
    {Phase::AtEnd, Command::SeekToStart, Phase::Stopped, {}, {}},
    {Phase::AtEnd, Command::SeekToEnd, Phase::AtEnd, {}, {}},
    {Phase::AtEnd, Command::Step, Phase::AtEnd, {}, {}, true},
    {Phase::AtEnd, Command::Close, Phase::Closed, {}, {}},
};

struct Case {
    const char* file;
    Row row;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.file << " " << kPhases[int(c.row.from)] << " " << kCommands[int(c.row.command)];
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* file : {"tone.wav", "cbr-noinfo.mp3", "song.mid", "video.avi"})
        for (const Row& row : kRows) cases.push_back({file, row});
    return cases;
}

class PhaseTable : public ::testing::TestWithParam<Case> {
protected:
    // Brings a fresh device to `phase`, away from the start where the phase allows.
    bool Reach(Phase phase) {
        switch (phase) {
            case Phase::Stopped:
                return device_->Seek(LengthOf(*device_) / 2) == mci::kOk;
            case Phase::Paused:
                return device_->Seek(LengthOf(*device_) / 2) == mci::kOk &&
                       device_->Pause() == mci::kOk;
            case Phase::Playing:
                return device_->Play(&earlier_) == mci::kOk;
            case Phase::AtEnd:
                return device_->SeekToEnd() == mci::kOk;
            default:
                return false;
        }
    }
    mci::Result Run(Command command) {
        switch (command) {
            case Command::Play:
                return device_->Play(&own_);
            case Command::Pause:
                return device_->Pause();
            case Command::Stop:
                return device_->Stop();
            case Command::SeekToStart:
                return device_->SeekToStart();
            case Command::SeekToEnd:
                return device_->SeekToEnd();
            case Command::Step:
                return device_->Step(1, false);
            case Command::Close:
                return device_->Close();
        }
        return mci::kErrBadParameter;
    }

    std::unique_ptr<mci::Device> device_;
    NotifyRecorder earlier_, own_;
};

TEST_P(PhaseTable, CommandLeadsToItsPhaseAndSettlesTheNotices) {
    const Case& c = GetParam();
    device_ = OpenFixture(c.file);
    ASSERT_TRUE(device_);
    auto* device = dynamic_cast<GstDevice*>(device_.get());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(Reach(c.row.from));
    ASSERT_EQ(device->CurrentPhase(), c.row.from);

    mci::Capabilities caps;
    ASSERT_EQ(device_->GetCapabilities(caps), mci::kOk);
    const bool refused = c.row.audioRefuses && !caps.hasVideo;
    const std::uint64_t before = PositionOf(*device_);
    EXPECT_EQ(Run(c.row.command), refused ? mci::kErrUnsupportedFunction : mci::kOk);
    const Phase expected = refused ? c.row.from : c.row.to;
    EXPECT_EQ(device->CurrentPhase(), expected) << "now " << kPhases[int(device->CurrentPhase())];
    PumpFor(50);  // notices come through the event loop
    const auto earlier = refused ? std::optional<NotifyResult>() : c.row.earlier;
    EXPECT_EQ(earlier_.results, earlier ? Results{*earlier} : Results{});
    EXPECT_EQ(own_.results, c.row.own ? Results{*c.row.own} : Results{});

    if (expected == Phase::Closed) {
        std::uint64_t position = 0;
        EXPECT_EQ(device_->GetPosition(position), mci::kErrDeviceNotOpen);
        EXPECT_EQ(device_->Play(nullptr), mci::kErrDeviceNotOpen);
        EXPECT_EQ(device_->Close(), mci::kOk);
        return;
    }
    mci::Mode mode;
    ASSERT_EQ(device_->GetMode(mode), mci::kOk);
    const mci::Mode modes[] = {mci::Mode::Stopped, mci::Mode::Paused, mci::Mode::Playing,
                               mci::Mode::Stopped};
    EXPECT_EQ(mode, modes[int(expected)]);
    const std::uint64_t position = PositionOf(*device_), length = LengthOf(*device_);
    if (expected == Phase::AtEnd) {
        EXPECT_EQ(position, length);
    }
    if (c.row.command == Command::SeekToStart) {
        EXPECT_EQ(position, 0u);
    }
    if (c.row.command == Command::Step && !refused && c.row.from != Phase::Playing &&
        c.row.from != Phase::AtEnd) {
        EXPECT_EQ(position, before + 1);
    }
    if (expected == Phase::Playing) {
        // It really plays: the position moves on, and a later stop ends the request.
        EXPECT_TRUE(WaitFor([&] { return PositionOf(*device_) > position; }, 3000));
        ASSERT_EQ(device_->Stop(), mci::kOk);
        PumpFor(50);
        NotifyRecorder& running = c.row.command == Command::Play ? own_ : earlier_;
        EXPECT_EQ(running.results.back(), NotifyResult::Aborted);
    }
}

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    std::string file = info.param.file;
    for (char& ch : file) ch = std::isalnum(ch) ? ch : '_';
    return file + "_" + kPhases[int(info.param.row.from)] + "_" +
           kCommands[int(info.param.row.command)];
}

INSTANTIATE_TEST_SUITE_P(Devices, PhaseTable, ::testing::ValuesIn(Cases()), NameOf);

}  // namespace
