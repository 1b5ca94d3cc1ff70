// The automatically enabled set, event by event.
#include "ButtonSetPrinter.h"
#include "mediaplayer/AutoEnable.h"

#include <gtest/gtest.h>

namespace {

const TMPCapabilities kWave{.CanPlay = true};
const TMPCapabilities kVideo{.CanPlay = true, .HasVideo = true, .CanStep = true};
const TMPCapabilities kRecorder{.CanPlay = true, .CanRecord = true, .CanEject = true};
const TMPCapabilities kSilent{};

const TButtonSet kAfterOpenWave{btPlay, btNext, btPrev};
const TButtonSet kPlayingWave{btPause, btStop, btNext, btPrev};
const TButtonSet kPlayingVideo{btPause, btStop, btNext, btPrev, btStep, btBack};

struct Case {
    const char* name;
    TButtonSet before;
    MPEvent event;
    TMPCapabilities caps;
    TButtonSet after;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"OpenWaveRebuilds", TButtonSet::All(), MPEvent::Opened, kWave, kAfterOpenWave},
    {"OpenVideoAddsStepBack",
     {},
     MPEvent::Opened,
     kVideo,
     {btPlay, btNext, btPrev, btStep, btBack}},
    {"OpenRecorderAddsHiddenOnes",
     {},
     MPEvent::Opened,
     kRecorder,
     {btPlay, btNext, btPrev, btRecord, btEject}},
    {"OpenSilentHasNoPlay", {}, MPEvent::Opened, kSilent, {btNext, btPrev}},
    {"OpenedPlaying", kAfterOpenWave, MPEvent::OpenedPlaying, kWave, kPlayingWave},
    {"CloseEmpties", kPlayingVideo, MPEvent::Closed, kVideo, {}},
    {"Play", kAfterOpenWave, MPEvent::PlayPressed, kWave, kPlayingWave},
    {"PauseAddsPlay",
     kPlayingWave,
     MPEvent::PausePressed,
     kWave,
     {btPlay, btPause, btStop, btNext, btPrev}},
    {"PauseSilentKeepsSet", kPlayingWave, MPEvent::PausePressed, kSilent, kPlayingWave},
    {"Stop", kPlayingVideo, MPEvent::StopPressed, kVideo, {btPlay, btNext, btPrev, btStep, btBack}},
    {"Next", kPlayingWave, MPEvent::NextPressed, kWave, kAfterOpenWave},
    {"Prev", kPlayingWave, MPEvent::PrevPressed, kWave, kAfterOpenWave},
    {"Step", kPlayingVideo, MPEvent::StepPressed, kVideo, {btPlay, btNext, btPrev, btStep, btBack}},
    {"Back", kPlayingVideo, MPEvent::BackPressed, kVideo, {btPlay, btNext, btPrev, btStep, btBack}},
    {"NotifiedStopped", kPlayingWave, MPEvent::NotifiedStopped, kWave, kAfterOpenWave},
    {"StopSilentAddsNoPlay", kPlayingWave, MPEvent::StopPressed, kSilent, {btNext, btPrev}},
    {"RecordOrEjectChangeNothing", kPlayingWave, MPEvent::NoChange, kWave, kPlayingWave},
};

class AutoEnableTable : public ::testing::TestWithParam<Case> {};

TEST_P(AutoEnableTable, SetAfterEvent) {
    const Case& c = GetParam();
    EXPECT_EQ(AutoEnabledAfter(c.before, c.event, c.caps), c.after);
}

INSTANTIATE_TEST_SUITE_P(Events, AutoEnableTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoEnable, WaveDeviceWalkthrough) {
    TButtonSet set;
    const std::pair<MPEvent, TButtonSet> steps[] = {
        {MPEvent::Opened, kAfterOpenWave},
        {MPEvent::PlayPressed, kPlayingWave},
        {MPEvent::PausePressed, {btPlay, btPause, btStop, btNext, btPrev}},
        {MPEvent::PausePressed, {btPlay, btPause, btStop, btNext, btPrev}},
        {MPEvent::StopPressed, kAfterOpenWave},
        {MPEvent::PlayPressed, kPlayingWave},
        {MPEvent::NotifiedStopped, kAfterOpenWave},
        {MPEvent::Closed, {}},
    };
    for (const auto& [event, expected] : steps) {
        set = AutoEnabledAfter(set, event, kWave);
        EXPECT_EQ(set, expected) << "after event " << int(event);
    }
}

}  // namespace
