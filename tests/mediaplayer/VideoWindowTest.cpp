// A video's window on the test display: where it opens, what it shows, and that it is
// redrawn from the event loop rather than by a thread that wakes while nothing plays.
#include "DeviceTestSupport.h"
#include "ProcessUsage.h"
#include "mediaplayer/VideoWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <string>
#include <thread>
#include <utility>

namespace {

using mci_test::ModeOf;
using testing_support::PumpFor;
using testing_support::WaitFor;

// Opened as the media player opens it, with its windows for the picture.
std::unique_ptr<mci::Device> OpenFixture(const std::string& name) {
    std::unique_ptr<mci::Device> device;
    QString text;
    EXPECT_EQ(mci::OpenElement(QString::fromStdString(testing_support::Fixture(name)), false,
                               device, &text, VideoWindow::Maker()),
              mci::kOk)
        << name << ": " << text.toStdString();
    return device;
}

QList<QWindow*> ShownWindows() {
    QList<QWindow*> shown;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) shown << window;
    return shown;
}

QImage Grab(QWindow* window) {
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The picture once the sink has stopped drawing into the window: two grabs a frame apart
// (40 ms at the fixtures' 25 fps) agree.
QImage Settled(QWindow* window) {
    QImage last = Grab(window);
    WaitFor([&] {
        PumpFor(40);
        QImage now = Grab(window);
        std::swap(now, last);
        return now == last;
    });
    return last;
}

// The fixture's first frame is a white ball on black. A window nothing has drawn into
// shows whatever the display left there instead (the root window's weave pattern here).
bool ShowsTheFrame(QWindow* window) {
    const QImage image = Grab(window);
    if (image.size() != window->size()) return false;
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += qGray(image.pixel(x, y)) > 200;
    bool blackCorner = true;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) blackCorner &= qGray(image.pixel(x, y)) < 40;
    return blackCorner && white > 100;
}

TEST(VideoWindow, OpensAtTheTopLeftSizedToThePictureAndShowsItsFirstFrame) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    const QList<QWindow*> shown = ShownWindows();
    ASSERT_EQ(shown.size(), 1);
    QWindow* window = shown.first();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 160, 120));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the picture is not scaled";
    EXPECT_EQ(window->title(), "video.avi");
    EXPECT_TRUE(WaitFor([&] { return ShowsTheFrame(window); })) << "the first frame is not shown";

    device->Close();
    PumpFor(50);
    EXPECT_TRUE(ShownWindows().isEmpty()) << "the window outlived its device";
}

// The player's window where its layout puts it: a video opening at the screen's corner would
// cover it, and clicks meant for its buttons would land on the picture.
TEST(VideoWindow, OpensBesideTheApplicationsWindowNotOverIt) {
    QWindow player;
    player.setGeometry(QRect(100, 80, 281, 290));
    player.show();
    player.requestActivate();
    ASSERT_TRUE(WaitFor([&] { return player.isExposed() && player.isActive(); }));

    auto device = OpenFixture("long.avi");
    ASSERT_TRUE(device);
    QList<QWindow*> shown = ShownWindows();
    shown.removeOne(&player);
    ASSERT_EQ(shown.size(), 1);
    QWindow* video = shown.first();
    EXPECT_EQ(video->size(), QSize(320, 240));
    EXPECT_FALSE(video->frameGeometry().intersects(player.frameGeometry()))
        << "the video covers the player";
    EXPECT_TRUE(video->screen()->availableGeometry().contains(video->frameGeometry()));
    EXPECT_EQ(video->frameGeometry().topLeft(), QPoint(player.frameGeometry().right() + 1, 80));
    EXPECT_TRUE(player.isActive()) << "the video took the activation";
}

// Unmapping loses a window's picture on this display; only an exposure brings it back.
TEST(VideoWindow, IsRedrawnAfterItWasHiddenWhileStopped) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(ShownWindows().size(), 1);
    QWindow* window = ShownWindows().first();
    ASSERT_TRUE(WaitFor([&] { return ShowsTheFrame(window); }));
    window->hide();
    PumpFor(100);
    window->show();
    EXPECT_TRUE(WaitFor([&] { return ShowsTheFrame(window); })) << "not redrawn";
    EXPECT_EQ(ModeOf(*device), mci::Mode::Stopped);
}

TEST(VideoWindow, ClosingOnlyHidesItAndPlayShowsItAgain) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(ShownWindows().size(), 1);
    QWindow* window = ShownWindows().first();
    window->close();
    PumpFor(50);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ModeOf(*device), mci::Mode::Stopped);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ModeOf(*device), mci::Mode::Playing);
}

// The ball moves in every frame, so the picture at the end is not the one at the start.
TEST(VideoWindow, ShowsTheLastFrameAfterASeekToTheEnd) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(ShownWindows().size(), 1);
    QWindow* window = ShownWindows().first();
    ASSERT_TRUE(WaitFor([&] { return ShowsTheFrame(window); }));
    const QImage first = Grab(window);
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return Grab(window) != first; })) << "still the first frame";
    const QImage atEnd = Settled(window);
    ASSERT_EQ(device->Seek(mci_test::LengthOf(*device) - 1), mci::kOk);
    PumpFor(100);
    EXPECT_EQ(Grab(window), atEnd) << "not the last frame";
}

// Program streams are sought to their end by time, and whatever frame lies before it shows;
// without clock references, by stepping to the last frame.
class ProgramStreamEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramStreamEnd, ShowsAFrameOfTheEnd) {
    auto device = OpenFixture(GetParam());
    ASSERT_TRUE(device);
    ASSERT_EQ(ShownWindows().size(), 1);
    QWindow* window = ShownWindows().first();
    ASSERT_TRUE(WaitFor([&] { return ShowsTheFrame(window); })) << "no first frame";
    const QImage first = Grab(window);
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    EXPECT_TRUE(WaitFor([&] { return Grab(window) != first; })) << "still the first frame";
    EXPECT_EQ(mci_test::PositionOf(*device), mci_test::LengthOf(*device));
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramStreamEnd, ::testing::Values("video.mpg", "noclock.mpg"),
                         [](const auto& info) {
                             return std::string(info.param).substr(0, 7) == "noclock"
                                        ? std::string("WithoutClock")
                                        : std::string("WithClock");
                         });

// A stopped video costs nothing: no thread of the process wakes to look for work. (The X
// video sink's own window needs a thread that wakes twenty times a second.)
TEST(VideoWindow, NothingWakesWhileTheVideoSitsStopped) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(ShownWindows().size(), 1);
    PumpFor(500);  // the window's first exposures
    const testing_support::WakeUpCounts before = testing_support::WakeUps();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Measured: 5 (the sleep itself, the sound server's link); polling twenty times a second
    // makes it 45.
    EXPECT_LT(testing_support::WakeUpsSince(before), 20);
}

}  // namespace
