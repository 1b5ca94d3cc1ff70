// Next and Previous on a device that reports positions by track.
#include "ScriptedOpener.h"

#include <gtest/gtest.h>

namespace {

using mci::MakeTmsf;

const std::vector<std::uint64_t> kStarts = {MakeTmsf(1, 0, 0, 0), MakeTmsf(2, 3, 10, 0),
                                            MakeTmsf(3, 6, 0, 0)};

struct Case {
    const char* name;
    bool next;
    std::uint64_t position;
    std::uint64_t target;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"NextGoesToTheFollowingTrack", true, MakeTmsf(1, 1, 5, 0), kStarts[1]},
    {"NextOnTheLastTrackGoesToItsStart", true, MakeTmsf(3, 7, 0, 0), kStarts[2]},
    {"PrevGoesToTheCurrentTrackStart", false, MakeTmsf(2, 4, 0, 0), kStarts[1]},
    {"PrevAtATrackStartGoesToThePreviousTrack", false, MakeTmsf(2, 3, 10, 20), kStarts[0]},
    {"PrevInTheSameMinuteOtherSecondStays", false, MakeTmsf(2, 3, 11, 0), kStarts[1]},
    {"PrevAtTheFirstTrackStartStays", false, MakeTmsf(1, 0, 0, 5), kStarts[0]},
};

class TrackFormat : public ::testing::TestWithParam<Case> {
protected:
    TrackFormat() : script(UseScriptedDevices(player)), device(*script->device) {
        device.format = mci::TimeFormat::Tmsf;
        device.trackStarts = kStarts;
        player.Open();
        device.log.clear();
    }
    void Move(bool next) { next ? player.Next() : player.Previous(); }

    TMediaPlayer player{nullptr};
    std::shared_ptr<OpenerScript> script;
    DeviceScript& device;
};

TEST_P(TrackFormat, HaltedDeviceSeeksThere) {
    const Case& c = GetParam();
    device.position = c.position;
    Move(c.next);
    EXPECT_EQ(device.log, std::vector<std::string>{"Seek " + std::to_string(c.target)});
    EXPECT_EQ(device.mode, mci::Mode::Stopped);
}

TEST_P(TrackFormat, PlayingDevicePlaysOnFromThere) {
    const Case& c = GetParam();
    device.position = c.position;
    device.mode = mci::Mode::Playing;
    Move(c.next);
    EXPECT_EQ(device.log, (std::vector<std::string>{"Seek " + std::to_string(c.target), "Play"}));
    EXPECT_EQ(device.mode, mci::Mode::Playing);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackFormat, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
