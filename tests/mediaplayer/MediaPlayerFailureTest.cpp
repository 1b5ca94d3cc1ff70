// A device that fails while it plays: the sound server of its own, killed in the middle of a
// video. The picture must halt with the sound, where it failed, the bar must show the device
// stopped, and a later open must work once the server is back.
#include "ButtonSetPrinter.h"
#include "WaitFor.h"
#include "mediaplayer/MediaPlayer.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using testing_support::Fixture;
using testing_support::PumpFor;
using testing_support::WaitFor;

constexpr int kWaitMs = 10000;

// A PulseAudio daemon of this test's own on a private socket, started as the test
// environment starts its one, so that killing it harms no other test.
class SoundServer {
public:
    SoundServer() { Start(); }
    ~SoundServer() { Kill(); }

    bool Start() {
        const QString runtime = dir_.path() + "/xdg";
        QDir().mkpath(runtime);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start(
            "pulseaudio",
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
             "--system=false", "-L", "module-null-sink sink_name=failure_test", "-L",
             "module-native-protocol-unix socket=" + Socket() + " auth-anonymous=1", "-L",
             "module-always-sink"});
        if (!daemon_.waitForStarted()) return false;
        return WaitFor([&] { return Answers(); }, kWaitMs);
    }
    void Kill() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString Server() const { return "unix:" + Socket(); }

private:
    QString Socket() const { return dir_.path() + "/pulse.sock"; }
    bool Answers() const {
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", Server());
        info.setProcessEnvironment(env);
        info.start("pactl", {"info"});
        return info.waitForFinished() && info.exitStatus() == QProcess::NormalExit &&
               info.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess daemon_;
};

// The shown window that is not the player's own.
QWindow* ShownVideoWindow(const QWidget& player) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window != player.windowHandle()) return window;
    return nullptr;
}

QImage Picture(QWindow* window) {
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The fixture's ball moves every frame, so two looks a few frames apart differ while it plays.
bool PictureMoves(QWindow* window) {
    const QImage before = Picture(window);
    PumpFor(200);
    return Picture(window) != before;
}

// A halted picture may still take a moment to reach the screen (frames the display server
// had not drawn yet); once still it stays still. A playing one never settles.
bool PictureSettles(QWindow* window) {
    return WaitFor([&] { return !PictureMoves(window); }, 2000) && !PictureMoves(window) &&
           !PictureMoves(window);
}

class DeviceFailure : public ::testing::Test {
protected:
    DeviceFailure() {
        // Only this process, whose cases each run alone, plays into the private server.
        setenv("PULSE_SERVER", server.Server().toUtf8().constData(), 1);
        player.SetParentWidget(&window);
        player.SetBounds(QRect(8, 8, 197, 33));
        window.setGeometry(700, 500, 220, 60);  // clear of the video's window
        window.show();
    }
    void ClickPlay() { Click(btPlay); }
    void Click(TMPBtnType button) {
        auto* bar = static_cast<MediaPlayerBar*>(player.Widget());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(button).center());
    }
    void Open(const char* file) {
        player.SetFileName(QString::fromStdString(Fixture(file)));
        player.Open();
    }

    SoundServer server;
    QWidget window;
    TMediaPlayer player{nullptr};
};

const TButtonSet kVideoStopped{btPlay, btNext, btPrev, btStep, btBack};

TEST_F(DeviceFailure, HaltsThePictureWhereTheSoundFailed) {
    Open("long.avi");
    ClickPlay();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > 25; }, kWaitMs));
    QWindow* video = ShownVideoWindow(window);
    ASSERT_TRUE(video);
    ASSERT_TRUE(WaitFor([&] { return PictureMoves(video); }, kWaitMs));
    ASSERT_EQ(player.ActiveButtons(),
              (TButtonSet{btPause, btStop, btNext, btPrev, btStep, btBack}));

    server.Kill();
    ASSERT_TRUE(WaitFor([&] { return player.Mode() == mci::Mode::Stopped; }, kWaitMs));
    // The bar follows once the device's notification has reached it.
    WaitFor([&] { return player.ActiveButtons() == kVideoStopped; }, kWaitMs);
    EXPECT_EQ(player.ActiveButtons(), kVideoStopped);
    const std::uint64_t failedAt = player.Position();
    EXPECT_GT(failedAt, 25u);
    EXPECT_LT(failedAt, player.Length());
    EXPECT_TRUE(PictureSettles(video));
    EXPECT_EQ(player.Position(), failedAt);

    // The failed device refuses to play, and says so only in the recorded code.
    player.Play();
    EXPECT_NE(player.Error(), mci::kOk);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
    EXPECT_EQ(player.Position(), failedAt);
}

TEST_F(DeviceFailure, OpensAgainOnceTheSoundServerIsBack) {
    Open("long.mp3");
    ClickPlay();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > 200; }, kWaitMs));
    server.Kill();
    ASSERT_TRUE(WaitFor([&] { return player.Mode() == mci::Mode::Stopped; }, kWaitMs));

    ASSERT_TRUE(server.Start());
    Open("tone.wav");
    ClickPlay();
    EXPECT_EQ(player.Error(), mci::kOk);
    EXPECT_EQ(player.Mode(), mci::Mode::Playing);
    EXPECT_TRUE(WaitFor([&] { return player.Position() > 200; }, kWaitMs));
}

// The server killed while the device sits paused: a paused stream has nothing to send, so
// nothing fails, and nothing is said, until the device is asked to play again (a sound gives
// its stream back meanwhile, which fails nothing either). That Play fails at once where the
// device paused: the bar shows it stopped there, and every later Play is refused (recorded,
// as a failed play is, never shown). Once the server is back, the file opens and plays again.
class PausedFailure : public DeviceFailure, public ::testing::WithParamInterface<const char*> {};

TEST_P(PausedFailure, PlayFailsWhereItPausedAndTheFileOpensAgainOnceTheServerIsBack) {
    Open(GetParam());
    const bool video = std::string(GetParam()).ends_with(".avi");
    const std::uint64_t second = video ? 25 : 1000;
    const TButtonSet stopped = video ? kVideoStopped : TButtonSet{btPlay, btNext, btPrev};
    ClickPlay();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > second / 2; }, kWaitMs));
    Click(btPause);
    ASSERT_EQ(player.Mode(), mci::Mode::Paused);
    const std::uint64_t pausedAt = player.Position();

    server.Kill();
    PumpFor(1500);  // past the time a halted sound gives its stream back
    EXPECT_EQ(player.Mode(), mci::Mode::Paused);
    EXPECT_EQ(player.Position(), pausedAt);

    ClickPlay();
    // A sound that gave its stream back while it sat finds the server gone as it takes a new
    // one, within the Play; a picture's pipeline takes the request and its sink fails after.
    EXPECT_EQ(player.Error(), video ? mci::kOk : mci::kErrHardware);
    ASSERT_TRUE(WaitFor([&] { return player.Mode() == mci::Mode::Stopped; }, kWaitMs));
    EXPECT_TRUE(WaitFor([&] { return player.ActiveButtons() == stopped; }, kWaitMs));
    EXPECT_EQ(player.ActiveButtons(), stopped);
    EXPECT_GE(player.Position(), pausedAt);
    EXPECT_LE(player.Position(), pausedAt + second / 2);
    ClickPlay();
    EXPECT_EQ(player.Error(), mci::kErrHardware);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);

    ASSERT_TRUE(server.Start());
    Open(GetParam());
    EXPECT_EQ(player.Error(), mci::kOk);
    ClickPlay();
    EXPECT_EQ(player.Mode(), mci::Mode::Playing);
    EXPECT_TRUE(WaitFor([&] { return player.Position() > second / 2; }, kWaitMs));
    Click(btStop);
    EXPECT_EQ(player.Error(), mci::kOk);
    EXPECT_EQ(player.Mode(), mci::Mode::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Files, PausedFailure, ::testing::Values("long.mp3", "long.avi"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
