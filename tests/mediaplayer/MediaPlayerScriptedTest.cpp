// The component's operations over a scripted device: what it asks of the device, what it
// records and what it raises.
#include "ButtonSetPrinter.h"
#include "ScriptedOpener.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Log = std::vector<std::string>;

class ScriptedPlayer : public ::testing::Test {
protected:
    ScriptedPlayer() : script(UseScriptedDevices(player)), device(*script->device) {
        player.SetFileName("song.wav");
    }
    // Opens and forgets what the open itself asked of the device.
    void OpenFresh() {
        player.Open();
        device.log.clear();
    }

    TMediaPlayer player{nullptr};
    std::shared_ptr<OpenerScript> script;
    DeviceScript& device;
};

struct Operation {
    const char* name;
    std::function<void(TMediaPlayer&)> run;
};

const Operation kOperations[] = {
    {"Play", &TMediaPlayer::Play},         {"Pause", &TMediaPlayer::Pause},
    {"Stop", &TMediaPlayer::Stop},         {"Next", &TMediaPlayer::Next},
    {"Previous", &TMediaPlayer::Previous}, {"Step", &TMediaPlayer::Step},
    {"Back", &TMediaPlayer::Back},         {"Rewind", &TMediaPlayer::Rewind},
};

TEST_F(ScriptedPlayer, OperationsWithoutDeviceRaiseNoDeviceOpen) {
    for (const Operation& op : kOperations) {
        try {
            op.run(player);
            ADD_FAILURE() << op.name << " did not raise";
        } catch (const EMCIDeviceError& e) {
            EXPECT_EQ(e.Message(), "No MCI device open") << op.name;
        }
    }
    EXPECT_NO_THROW(player.Close());
}

TEST_F(ScriptedPlayer, FailedOpenRaisesTextAndLeavesNoDevice) {
    QString layerText;
    ASSERT_TRUE(mci::GetErrorString(mci::kErrFileNotFound, layerText));
    const struct {
        mci::Result code;
        QString errorText;
        QString expected;
    } cases[] = {
        {mci::kErrMissingDecoder, "No decoder for ZZ", "No decoder for ZZ"},
        {mci::kErrFileNotFound, "", layerText},
        {999999, "", "Unknown error code"},
    };
    for (const auto& c : cases) {
        OpenFresh();
        script->openResult = c.code;
        script->errorText = c.errorText;
        player.SetFileName("missing.wav");
        try {
            player.Open();
            ADD_FAILURE() << "open did not raise";
        } catch (const EMCIDeviceError& e) {
            EXPECT_EQ(e.Message(), c.expected);
        }
        EXPECT_FALSE(player.DeviceOpen());
        EXPECT_EQ(player.Error(), c.code);
        EXPECT_EQ(player.FileName(), "missing.wav");
        EXPECT_EQ(player.ActiveButtons(), TButtonSet{});
        EXPECT_EQ(device.log, Log{"Close"}) << "the earlier device is closed first";
        script->openResult = mci::kOk;
    }
}

TEST_F(ScriptedPlayer, CanStepByDeviceType) {
    const std::pair<mci::DeviceType, bool> cases[] = {
        {mci::DeviceType::Vcr, true},        {mci::DeviceType::Overlay, true},
        {mci::DeviceType::Animation, true},  {mci::DeviceType::DigitalVideo, true},
        {mci::DeviceType::WaveAudio, false}, {mci::DeviceType::Sequencer, false},
    };
    for (const auto& [type, canStep] : cases) {
        device.caps.deviceType = type;
        player.Open();
        EXPECT_EQ(player.Capabilities().CanStep, canStep) << int(type);
        EXPECT_EQ(player.ActiveButtons().Contains(btStep), canStep) << int(type);
    }
}

TEST_F(ScriptedPlayer, StepSizeIsATenthOfTheLengthAtOpen) {
    device.caps = DigitalVideo();
    device.length = 57;
    player.Open();
    device.length = 100;
    EXPECT_EQ(player.StepSize(), 5u);
    player.Step();
    player.Back();
    EXPECT_EQ(device.log.back(), "Back 5");
    EXPECT_EQ(device.log.end()[-2], "Step 5");
}

TEST_F(ScriptedPlayer, FailedCloseIsRecordedAndOpenGoesOn) {
    player.Open();
    device.failures["Close"] = mci::kErrHardware;
    player.Close();
    EXPECT_EQ(player.Error(), mci::kErrHardware);
    EXPECT_TRUE(player.DeviceOpen());
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPlay, btNext, btPrev}));

    player.Open();
    EXPECT_EQ(player.DeviceID(), 2u);
    EXPECT_EQ(player.Error(), mci::kOk);
}

TEST_F(ScriptedPlayer, FailedCloseThenFailedOpenKeepsTheEarlierDevice) {
    player.Open();
    device.failures["Close"] = mci::kErrHardware;
    script->openResult = mci::kErrFileNotFound;
    EXPECT_THROW(player.Open(), EMCIDeviceError);
    EXPECT_TRUE(player.DeviceOpen());
    EXPECT_EQ(player.DeviceID(), 1u);
}

TEST_F(ScriptedPlayer, OpenOfAPlayingDeviceEnablesPauseAndStop) {
    device.mode = mci::Mode::Playing;
    player.Open();
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPause, btStop, btNext, btPrev}));
}

TEST_F(ScriptedPlayer, PlayRewindsOnlyAtTheEndWithAutoRewind) {
    const struct {
        bool autoRewind;
        std::uint64_t position;
        Log expected;
    } cases[] = {
        {true, 1000, {"SeekToStart", "Play"}},
        {true, 400, {"Play"}},
        {false, 1000, {"Play"}},
    };
    for (const auto& c : cases) {
        OpenFresh();
        player.SetAutoRewind(c.autoRewind);
        device.position = c.position;
        player.Play();
        EXPECT_EQ(device.log, c.expected) << c.autoRewind << " " << c.position;
    }
}

TEST_F(ScriptedPlayer, StepRewindsAtTheEndAndNeedsVideo) {
    device.caps = DigitalVideo();
    OpenFresh();
    device.position = device.length;
    player.Step();
    EXPECT_EQ(device.log, (Log{"SeekToStart", "Step 100"}));

    device.caps = WaveAudio();
    OpenFresh();
    player.Step();
    player.Back();
    EXPECT_EQ(device.log, Log{});
    EXPECT_EQ(player.Error(), mci::kOk);
}

TEST_F(ScriptedPlayer, PauseDependsOnTheMode) {
    const struct {
        const char* name;
        mci::Mode mode;
        const char* failing;
        Log expected;
    } cases[] = {
        {"playing pauses", mci::Mode::Playing, "", {"Pause"}},
        {"paused resumes", mci::Mode::Paused, "", {"Resume"}},
        {"refused resume plays", mci::Mode::Paused, "Resume", {"Resume", "Play"}},
        {"stopped does nothing", mci::Mode::Stopped, "", {}},
    };
    for (const auto& c : cases) {
        OpenFresh();
        device.failures = {{c.failing, mci::kErrHardware}};
        device.mode = c.mode;
        player.Pause();
        EXPECT_EQ(device.log, c.expected) << c.name;
        EXPECT_EQ(player.Error(), mci::kOk) << c.name;
    }
}

TEST_F(ScriptedPlayer, DeviceErrorsAreRecordedNotRaised) {
    OpenFresh();
    device.failures = {{"Play", mci::kErrHardware}};
    EXPECT_NO_THROW(player.Play());
    EXPECT_EQ(player.Error(), mci::kErrHardware);
    player.Stop();
    EXPECT_EQ(player.Error(), mci::kOk);
}

TEST_F(ScriptedPlayer, NextAndPreviousSeekToTheEnds) {
    OpenFresh();
    player.Next();
    player.Previous();
    EXPECT_EQ(device.log, (Log{"SeekToEnd", "SeekToStart"}));
}

// Which presses the component takes: the mouse only what automatic enabling allows, the
// key anything in EnabledButtons; neither a hidden button.
TEST_F(ScriptedPlayer, CanPressByItsSource) {
    using Source = TMediaPlayer::PressSource;
    const TButtonSet opened{btPlay, btNext, btPrev};
    const struct {
        const char* name;
        bool open, autoEnable;
        TButtonSet enabled, visible, mouse, key;
    } cases[] = {
        {"no device", false, true, TButtonSet::All(), kTransportButtons, {}, kTransportButtons},
        {"opened", true, true, TButtonSet::All(), kTransportButtons, opened, kTransportButtons},
        {"auto-enable off", false, false, TButtonSet::All(), kTransportButtons, kTransportButtons,
         kTransportButtons},
        {"Play not enabled",
         true,
         true,
         TButtonSet::All().Without({btPlay}),
         kTransportButtons,
         {btNext, btPrev},
         kTransportButtons.Without({btPlay})},
        {"Next hidden",
         true,
         true,
         TButtonSet::All(),
         kTransportButtons.Without({btNext}),
         {btPlay, btPrev},
         kTransportButtons.Without({btNext})},
    };
    for (const auto& c : cases) {
        player.Close();
        if (c.open) player.Open();
        player.SetAutoEnable(c.autoEnable);
        player.SetEnabledButtons(c.enabled);
        player.SetVisibleButtons(c.visible);
        TButtonSet mouse, key;
        for (int i = 0; i < kButtonCount; ++i) {
            if (player.CanPress(TMPBtnType(i), Source::Mouse)) mouse = mouse.With({TMPBtnType(i)});
            if (player.CanPress(TMPBtnType(i), Source::Key)) key = key.With({TMPBtnType(i)});
        }
        EXPECT_EQ(mouse, c.mouse) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
}

TEST_F(ScriptedPlayer, DestroyingClosesTheDevice) {
    auto owned = std::make_unique<TMediaPlayer>(nullptr);
    auto opener = UseScriptedDevices(*owned);
    owned->Open();
    owned.reset();
    EXPECT_EQ(opener->device->log.back(), "Close");
}

}  // namespace
