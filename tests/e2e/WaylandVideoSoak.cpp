// Run by e2e_wayland inside its compositor, on Qt's Wayland platform: hundreds of videos
// opened beside a window, played and closed, each adding its piece to the window's surface
// through Qt's connection and taking it away again.
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "mediaplayer/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <cstdio>

namespace {

using testing_support::Fixture;
using testing_support::kSanitized;
using testing_support::Soak;
using testing_support::SoakCount;
using testing_support::SoakFigures;
using testing_support::WaitFor;

std::atomic<int> placed{0};
QtMessageHandler previous = nullptr;

// Counts the videos the media player placed beside the window, from its own log.
void CountPlacements(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && qstrcmp(context.category, "tulvex.mediaplayer.video") == 0 &&
        text.contains(QLatin1String("video beside")))
        ++placed;
    else if (previous)
        previous(type, context, text);
}

TEST(WaylandVideo, HundredsBesideAWindowGiveBackWhatEachTook) {
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << QGuiApplication::platformName().toStdString();
    QLoggingCategory::setFilterRules(QStringLiteral("tulvex.mediaplayer.video.debug=true"));
    previous = qInstallMessageHandler(CountPlacements);
    QWidget window;
    window.setFixedSize(300, 200);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.windowHandle()->isExposed(); }));

    TMediaPlayer player(nullptr);
    player.SetFileName(QString::fromStdString(Fixture("video.avi")));
    auto cycle = [&](int i) {
        player.Open();
        ASSERT_EQ(player.Error(), mci::kOk) << "open " << i;
        player.Play();
        ASSERT_TRUE(WaitFor([&] { return player.Position() > 0; }, 10000)) << "open " << i;
        player.Close();
    };
    for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(cycle(i));
    const SoakFigures soak =
        Soak(SoakCount("TULVEX_SOAK_OPENS", 200, 60), "open", [&](int first, int n) {
            for (int i = first; i < first + n; ++i) ASSERT_NO_FATAL_FAILURE(cycle(i));
        });
    ASSERT_FALSE(HasFatalFailure());
    qInstallMessageHandler(previous);
    std::printf("wayland video: %s\n", soak.Figures().c_str());
    EXPECT_EQ(placed, 6 + 2 * soak.usesPerHalf) << "not every video went beside the window";
    EXPECT_TRUE(soak.settled) << soak.Figures();
    EXPECT_LE(soak.end.fds, soak.start.fds) << soak.gained;
    EXPECT_LE(soak.end.threads, soak.start.threads);
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), 64) << soak.Figures();
    }
    // The window is still there, and still Qt's: the sink's pieces went with their videos.
    EXPECT_TRUE(window.windowHandle()->isExposed());
}

}  // namespace
