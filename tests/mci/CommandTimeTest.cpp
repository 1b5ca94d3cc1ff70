// A waiting command comes back as soon as its device has done it: every command of the
// button bar, on every kind of device, playing or stopped, takes a small fraction of the
// time the layer allows a device before it gives up on it.
#include "DeviceTestSupport.h"
#include "ProcessUsage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace {

using mci_test::LengthOf;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::WaitFor;
using Clock = std::chrono::steady_clock;

// The layer gives up on a halt after 1 s and a seek after 5 s; a user notices far less.
// Under the sanitizers every command costs several times as much; twice the bound there is
// still short of a seek given up on.
constexpr auto kBound = std::chrono::seconds(testing_support::kSanitized ? 4 : 2);

struct DeviceFile {
    const char* file;
    bool video;
};

void PrintTo(const DeviceFile& f, std::ostream* os) {
    *os << f.file;
}

class BarCommands : public ::testing::TestWithParam<DeviceFile> {
protected:
    void Command(const char* name, const std::function<mci::Result()>& command) {
        const auto start = Clock::now();
        EXPECT_EQ(command(), mci::kOk) << name;
        const auto took = Clock::now() - start;
        EXPECT_LT(took, kBound)
            << name << " took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    void PlayAWhile(mci::Device& device) {
        Command("Play", [&] { return device.Play(nullptr); });
        const std::uint64_t from = PositionOf(device);
        ASSERT_TRUE(WaitFor([&] { return PositionOf(device) > from; }));
    }
};

TEST_P(BarCommands, ComeBackPromptly) {
    auto device = OpenFixture(GetParam().file);
    ASSERT_TRUE(device);
    mci::Device& d = *device;
    const std::uint64_t length = LengthOf(d);

    Command("SeekToEnd while stopped", [&] { return d.SeekToEnd(); });
    EXPECT_EQ(PositionOf(d), length);
    Command("SeekToStart", [&] { return d.SeekToStart(); });
    EXPECT_EQ(PositionOf(d), 0u);

    PlayAWhile(d);
    Command("Pause", [&] { return d.Pause(); });
    Command("Resume", [&] { return d.Resume(nullptr); });
    Command("Stop", [&] { return d.Stop(); });
    PlayAWhile(d);
    Command("SeekToEnd while playing", [&] { return d.SeekToEnd(); });
    EXPECT_EQ(PositionOf(d), length);
    if (GetParam().video) {
        Command("Back", [&] { return d.Step(length / 10, true); });
        EXPECT_EQ(PositionOf(d), length - length / 10);
        Command("Step", [&] { return d.Step(length / 10, false); });
    }
    Command("SeekToStart after the end", [&] { return d.SeekToStart(); });
    EXPECT_EQ(PositionOf(d), 0u);
    if (GetParam().video) {
        Command("Step from the start", [&] { return d.Step(length / 10, false); });
        EXPECT_EQ(PositionOf(d), length / 10);
        Command("Back to the start", [&] { return d.Step(length / 10, true); });
        EXPECT_EQ(PositionOf(d), 0u);
    }
    PlayAWhile(d);
    Command("Close while playing", [&] { return d.Close(); });
}

INSTANTIATE_TEST_SUITE_P(Devices, BarCommands,
                         ::testing::Values(DeviceFile{"tone.wav", false},
                                           DeviceFile{"long.mp3", false},
                                           DeviceFile{"long.mid", false},
                                           DeviceFile{"long.avi", true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name) c = std::isalnum(c) ? c : '_';
                             return name;
                         });

}  // namespace
