// The component and its bar over the real media layer, on generated media files, clicked
// like a user would.
#include "ButtonSetPrinter.h"
#include "WaitFor.h"
#include "core/Dispatch.h"
#include "mediaplayer/MediaPlayer.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::Fixture;
using testing_support::WaitFor;

constexpr int kPlayTimeoutMs = 15000;

class RealMedia : public ::testing::Test {
protected:
    RealMedia() {
        player.SetParentWidget(&window);
        player.SetBounds(QRect(8, 232, 197, 33));
        window.resize(300, 300);
        window.show();
    }

    MediaPlayerBar* bar() { return static_cast<MediaPlayerBar*>(player.Widget()); }
    void Click(TMPBtnType b) {
        ASSERT_TRUE(bar()->IsActive(b)) << "button " << int(b) << " is disabled";
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->ButtonRect(b).center());
        EXPECT_EQ(player.Error(), mci::kOk);
    }
    void Open(const std::string& fixture) {
        player.SetFileName(QString::fromStdString(Fixture(fixture)));
        player.Open();
    }
    bool PlayedPast(std::uint64_t position) {
        return WaitFor([&] { return player.Position() > position; }, kPlayTimeoutMs);
    }

    QWidget window;
    TMediaPlayer player{nullptr};
};

const TButtonSet kStopped{btPlay, btNext, btPrev};
const TButtonSet kPlaying{btPause, btStop, btNext, btPrev};

TEST_F(RealMedia, OpenEnablesWhatTheDeviceCanDo) {
    const struct {
        const char* file;
        TButtonSet expected;
    } cases[] = {
        {"tone.wav", kStopped},
        {"tone.mp3", kStopped},
        {"video.avi", kStopped.With({btStep, btBack})},
    };
    for (const auto& c : cases) {
        Open(c.file);
        EXPECT_EQ(player.ActiveButtons(), c.expected) << c.file;
        EXPECT_EQ(player.Mode(), mci::Mode::Stopped) << c.file;
        EXPECT_EQ(player.Position(), 0u) << c.file;
    }
}

TEST_F(RealMedia, PlayToTheEndEnablesPlayAndPlayAfterEndRewinds) {
    Open("tone.wav");
    Click(btPlay);
    EXPECT_EQ(player.ActiveButtons(), kPlaying);
    ASSERT_TRUE(WaitFor([&] { return bar()->IsActive(btPlay); }, kPlayTimeoutMs));
    EXPECT_EQ(player.ActiveButtons(), kStopped);
    EXPECT_EQ(player.Position(), player.Length());

    Click(btPlay);
    EXPECT_EQ(player.Mode(), mci::Mode::Playing);
    EXPECT_LT(player.Position(), player.Length() / 2);
    player.Stop();
}

TEST_F(RealMedia, StopKeepsThePositionAndPlayGoesOnFromIt) {
    Open("long.mp3");
    Click(btPlay);
    ASSERT_TRUE(PlayedPast(300));
    Click(btStop);
    EXPECT_EQ(player.ActiveButtons(), kStopped);
    const std::uint64_t stoppedAt = player.Position();
    EXPECT_GE(stoppedAt, 300u);
    Click(btPlay);
    EXPECT_GE(player.Position(), stoppedAt);
    ASSERT_TRUE(PlayedPast(stoppedAt + 100));
}

TEST_F(RealMedia, PauseResumesAndDoesNothingWhenStopped) {
    Open("long.mp3");
    Click(btPlay);
    ASSERT_TRUE(PlayedPast(200));
    Click(btPause);
    EXPECT_EQ(player.Mode(), mci::Mode::Paused);
    EXPECT_EQ(player.ActiveButtons(), kPlaying.With({btPlay}));
    const std::uint64_t pausedAt = player.Position();
    Click(btPause);
    EXPECT_EQ(player.Mode(), mci::Mode::Playing);
    EXPECT_GE(player.Position(), pausedAt);
    ASSERT_TRUE(PlayedPast(pausedAt + 100));

    Click(btStop);
    player.Pause();
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
}

TEST_F(RealMedia, NextStopsAtTheEndAndPrevAtTheStart) {
    Open("long.mp3");
    Click(btPlay);
    Click(btNext);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
    EXPECT_EQ(player.Position(), player.Length());
    EXPECT_EQ(player.ActiveButtons(), kStopped);
    Click(btPrev);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
    EXPECT_EQ(player.Position(), 0u);
}

TEST_F(RealMedia, StepAndBackMoveATenthOfTheVideo) {
    Open("video.avi");
    const std::uint64_t tenth = player.Length() / 10;
    ASSERT_GT(tenth, 0u);
    EXPECT_EQ(player.StepSize(), tenth);
    Click(btStep);
    EXPECT_EQ(player.Position(), tenth);
    Click(btStep);
    EXPECT_EQ(player.Position(), 2 * tenth);
    Click(btBack);
    EXPECT_EQ(player.Position(), tenth);
}

TEST_F(RealMedia, StepAtTheEndRewindsFirst) {
    Open("video.avi");
    Click(btNext);
    Click(btStep);
    EXPECT_EQ(player.Position(), player.StepSize());
}

TEST_F(RealMedia, SecondOpenWhilePlayingStopsTheFirst) {
    Open("long.mp3");
    Click(btPlay);
    ASSERT_TRUE(PlayedPast(100));
    const std::uint32_t first = player.DeviceID();
    Open("tone.wav");
    EXPECT_NE(player.DeviceID(), first);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
    EXPECT_EQ(player.Position(), 0u);
    EXPECT_EQ(player.ActiveButtons(), kStopped);
}

// Videos whose length their headers do not give: played through with the bar, then Next,
// Step and Back by a tenth of the length learnt at open.
TEST_F(RealMedia, VideosOfUnknownLengthPlayThroughAndStep) {
    for (const char* file : {"video.m1v", "noclock.mpg"}) {
        SCOPED_TRACE(file);
        Open(file);
        ASSERT_EQ(player.Length(), 50u);
        EXPECT_EQ(player.StepSize(), 5u);
        Click(btPlay);
        EXPECT_EQ(player.ActiveButtons(), kPlaying.With({btStep, btBack}));
        ASSERT_TRUE(PlayedPast(10));
        ASSERT_TRUE(WaitFor([&] { return bar()->IsActive(btPlay); }, kPlayTimeoutMs));
        EXPECT_EQ(player.Position(), player.Length());
        Click(btPrev);
        Click(btNext);
        EXPECT_EQ(player.Position(), player.Length());
        Click(btStep);
        EXPECT_EQ(player.Position(), 5u);
        Click(btStep);
        Click(btBack);
        EXPECT_EQ(player.Position(), 5u);
    }
}

// The playlist's pick: open and play in one handler, while the last file ends meanwhile.
TEST_F(RealMedia, OpenAndPlayInOneHandlerAsTheLastFileEnds) {
    Open("blip.wav");
    player.Play();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (player.Position() < player.Length() && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    Open("tone.wav");
    player.Play();
    testing_support::PumpFor(400);
    EXPECT_EQ(player.Mode(), mci::Mode::Playing);
    EXPECT_GT(player.Position(), 0u);
    ASSERT_TRUE(WaitFor([&] { return player.Mode() == mci::Mode::Stopped; }, kPlayTimeoutMs));
    EXPECT_EQ(player.Position(), player.Length());
    EXPECT_EQ(player.ActiveButtons(), kStopped);
}

TEST_F(RealMedia, BadFileRaisesTheLayerTextAndDisablesEveryButton) {
    for (const char* file :
         {"missing.wav", "text.mp3", "empty.mp3", "folder.wav", "garbage.avi", "overrun.mid"}) {
        Open("tone.wav");
        try {
            Open(file);
            ADD_FAILURE() << file << " opened";
        } catch (const EMCIDeviceError& e) {
            EXPECT_FALSE(e.Message().isEmpty()) << file;
            EXPECT_NE(e.Message(), "Unknown error code") << file;
        }
        EXPECT_FALSE(player.DeviceOpen()) << file;
        EXPECT_NE(player.Error(), mci::kOk) << file;
        EXPECT_EQ(player.ActiveButtons(), TButtonSet{}) << file;
    }
}

// No display to show a video on (the session's display gone): the open raises the layer's text
// for it, which the application shows, and leaves no device and no button enabled; the next
// audio file opens and plays as ever.
TEST_F(RealMedia, VideoWithoutADisplayRaisesItsTextAndAudioStillPlays) {
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    QString expected;
    mci::GetErrorString(mci::kErrNoVideoOutput, expected);
    QString raised;
    try {
        Open("video.avi");
    } catch (const EMCIDeviceError& e) {
        raised = e.Message();
    }
    EXPECT_EQ(raised, expected);
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_EQ(player.ActiveButtons(), TButtonSet{});
    Open("tone.mp3");
    EXPECT_EQ(player.ActiveButtons(), kStopped);
    Click(btPlay);
    EXPECT_TRUE(PlayedPast(100));
    qputenv("DISPLAY", display);
    qputenv("WAYLAND_DISPLAY", wayland);
}

}  // namespace
