// TAnimate with the shipped shell module and with modules that fail it.
#include "ProcessUsage.h"
#include "ShippedModule.h"
#include "WaitFor.h"
#include "animate/Animate.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

using testing_support::ClipField;
using testing_support::Shipped;
using testing_support::WaitFor;
using testing_support::WithoutCopyFile;

namespace {

const TCommonAVI kClips[] = {aviFindFolder, aviFindFile,    aviFindComputer, aviCopyFiles,
                             aviCopyFile,   aviRecycleFile, aviEmptyRecycle, aviDeleteFile};

// A strip placed as the player's layout places it.
class Strip : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Shipped(), nullptr) << TULVEX_SHELL_MODULE;
        parent.resize(281, 268);
        animate.SetParentWidget(&parent);
        animate.SetBounds(QRect(8, 160, 272, 60));
        animate.SetModuleSource([this] {
            ++moduleAsked;
            return module;
        });
        animate.OnOpen = [this](TObject*) { ++opens; };
        animate.OnStart = [this](TObject*) { ++starts; };
        animate.OnStop = [this](TObject*) { ++stops; };
        animate.Control()->OnFrame = [this](int f) { frames.push_back(f); };
    }
    bool AnyTimerRuns() {
        for (const QTimer* t : animate.Widget()->findChildren<QTimer*>())
            if (t->isActive()) return true;
        return false;
    }
    // The message of the error that `f` raises; empty when it raises none.
    template <class F>
    QString ErrorOf(F&& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    QWidget parent;
    TAnimate animate{nullptr};
    const ResourceModule* module = Shipped();
    int moduleAsked = 0, opens = 0, starts = 0, stops = 0;
    std::vector<int> frames;
};

TEST(CommonAVI, OrdinalsNameTheirShellResources) {
    const int numbers[] = {0, 150, 151, 152, 160, 161, 162, 163, 164};
    for (int ordinal = 0; ordinal <= int(aviDeleteFile); ++ordinal)
        EXPECT_EQ(ShellResourceNumber(TCommonAVI(ordinal)), numbers[ordinal]) << ordinal;
    EXPECT_EQ(int(aviCopyFile), 5);
}

TEST_F(Strip, EveryShippedClipOpensWithItsHeadersFrameCountAndSize) {
    for (TCommonAVI clip : kClips) {
        const int number = ShellResourceNumber(clip);
        SCOPED_TRACE(number);
        animate.SetCommonAVI(clip);
        ASSERT_TRUE(animate.ClipOpen());
        EXPECT_EQ(animate.FrameCount(), int(ClipField(number, 48)));
        EXPECT_EQ(animate.FrameWidth(), int(ClipField(number, 64)));
        EXPECT_EQ(animate.FrameHeight(), int(ClipField(number, 68)));
        EXPECT_EQ(animate.StartFrame(), 1);
        EXPECT_EQ(animate.StopFrame(), animate.FrameCount());
        EXPECT_EQ(animate.Widget()->geometry(),
                  QRect(8, 160, animate.FrameWidth(), animate.FrameHeight()));
        // A few dozen frames, small enough for the strip, at a rate that looks smooth.
        EXPECT_GE(animate.FrameCount(), 24);
        EXPECT_LE(animate.FrameCount(), 72);
        EXPECT_LE(animate.FrameWidth(), 272);
        EXPECT_LE(animate.FrameHeight(), 60);
        EXPECT_LE(animate.Control()->FramePeriod().count(), 50);
        // The first frame shows, and nothing plays.
        EXPECT_EQ(animate.Control()->Frame(), 0);
        EXPECT_FALSE(animate.Active());
        EXPECT_FALSE(AnyTimerRuns());
    }
    EXPECT_EQ(opens, 8);
}

TEST_F(Strip, PlayingOnceRunsThroughEveryFrameAndStops) {
    animate.SetCommonAVI(aviCopyFile);
    frames.clear();
    animate.Play(1, animate.FrameCount(), 1);
    EXPECT_TRUE(animate.Active());
    ASSERT_TRUE(WaitFor([&] { return !animate.Active(); }, 10000));
    std::vector<int> all(std::size_t(animate.FrameCount()));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    EXPECT_EQ(frames, all);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(AnyTimerRuns());
}

TEST_F(Strip, StopHaltsOnTheStartFrame) {
    animate.SetCommonAVI(aviCopyFiles);
    animate.SetStartFrame(3);
    animate.Play(1, animate.FrameCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return animate.Control()->Frame() > 6; }));
    animate.Stop();
    EXPECT_FALSE(animate.Active());
    EXPECT_EQ(animate.Control()->Frame(), 2);
    EXPECT_FALSE(AnyTimerRuns());

    // A start frame past the clip's end cannot be shown; the clip still stops.
    animate.Play(1, animate.FrameCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return animate.Control()->Frame() > 1; }));
    animate.SetStartFrame(animate.FrameCount() + 1);
    animate.Stop();
    EXPECT_FALSE(animate.Active());
    EXPECT_FALSE(animate.Control()->Playing());
    EXPECT_FALSE(AnyTimerRuns());
}

TEST_F(Strip, ALateStopNoticeLeavesAReplayedClipActive) {
    animate.SetCommonAVI(aviFindFile);
    animate.Play(1, animate.FrameCount(), 1);
    animate.Stop();                            // its notice is still on its way...
    animate.Play(1, animate.FrameCount(), 0);  // ...when the clip plays again, until stopped
    ASSERT_TRUE(WaitFor([&] { return stops == 1; }));
    EXPECT_TRUE(animate.Active());
    EXPECT_TRUE(animate.Control()->Playing());
}

TEST_F(Strip, TheSameClipAgainChangesNothingEvenWhilePlaying) {
    animate.SetCommonAVI(aviDeleteFile);
    animate.Play(1, animate.FrameCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return animate.Control()->Frame() > 3; }));
    const int frame = animate.Control()->Frame();
    animate.SetCommonAVI(aviDeleteFile);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(animate.Active());
    EXPECT_GE(animate.Control()->Frame(), frame);
}

TEST_F(Strip, AClipMissingFromTheModuleRaisesAndLeavesTheStripEmpty) {
    module = WithoutCopyFile();
    ASSERT_NE(module, nullptr);
    animate.SetCommonAVI(aviCopyFiles);  // 272 x 60
    const QRect before = animate.Widget()->geometry();
    animate.Play(1, animate.FrameCount(), 1);

    EXPECT_EQ(ErrorOf([&] { animate.SetCommonAVI(aviCopyFile); }), "Cannot open AVI");
    EXPECT_EQ(animate.CommonAVI(), aviCopyFile);  // the new value stays
    EXPECT_FALSE(animate.ClipOpen());
    EXPECT_FALSE(animate.Active());
    EXPECT_EQ(animate.FrameCount(), 0);
    EXPECT_TRUE(animate.Control()->Picture().isNull());
    EXPECT_EQ(animate.Widget()->geometry(), before);
    EXPECT_FALSE(AnyTimerRuns());

    // The same value again does nothing; playing tries the open again.
    const int asked = moduleAsked;
    animate.SetCommonAVI(aviCopyFile);
    EXPECT_EQ(moduleAsked, asked);
    EXPECT_EQ(ErrorOf([&] { animate.Play(1, 1, 1); }), "Cannot open AVI");
    EXPECT_EQ(moduleAsked, asked + 1);

    animate.SetCommonAVI(aviFindFile);
    EXPECT_TRUE(animate.ClipOpen());
}

TEST_F(Strip, NoModuleMeansNoClipOpens) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath("tulvex-shell.rcc");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF, but not a resource file");
    file.close();
    EXPECT_EQ(ResourceModule::Load(garbage), nullptr);
    EXPECT_EQ(ResourceModule::Load(dir.filePath("missing.rcc")), nullptr);
    EXPECT_EQ(ResourceModule::Load(dir.path()), nullptr);

    module = nullptr;
    for (TCommonAVI clip : kClips) {
        EXPECT_EQ(ErrorOf([&] { animate.SetCommonAVI(clip); }), "Cannot open AVI");
        EXPECT_FALSE(animate.ClipOpen());
    }
    EXPECT_EQ(animate.Widget()->geometry(), QRect(8, 160, 272, 60));
}

TEST_F(Strip, WithoutAutoSizeTheStripKeepsItsSizeAndCentresTheFrames) {
    animate.SetAutoSize(false);
    animate.SetCommonAVI(aviFindComputer);
    EXPECT_EQ(animate.Widget()->geometry(), QRect(8, 160, 272, 60));
    EXPECT_LT(animate.FrameWidth(), 272);
    const QImage shown = animate.Widget()->grab().toImage();
    const QImage frame = animate.Control()->Picture().convertToFormat(QImage::Format_ARGB32);
    const int left = (272 - frame.width()) / 2;
    int matched = 0, drawn = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) == 0) continue;
            ++drawn;
            matched += (shown.pixel(left + x, y) & 0xffffff) == (frame.pixel(x, y) & 0xffffff);
        }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(matched, drawn);
}

TEST_F(Strip, HundredsOfClipChangesAndModuleLoads) {
    for (int i = 0; i < 300; ++i) {
        animate.SetCommonAVI(kClips[i % 8]);
        animate.Play(1, animate.FrameCount(), 1);
    }
    animate.SetCommonAVI(aviNone);
    EXPECT_FALSE(animate.ClipOpen());
    EXPECT_FALSE(AnyTimerRuns());
    for (int i = 0; i < 300; ++i) {
        auto loaded = ResourceModule::Load(QStringLiteral(TULVEX_SHELL_MODULE));
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->Has("AVI", 164));
    }
}

// Clip after clip, each started and changed while it plays, as a user runs through the menu's
// eight: every change frees the frames the last clip decoded and stops its timer. A strip
// kept per change, with its clip and what it decoded, would cost some forty-five kilobytes
// each time. A long soak asks for more (TULVEX_SOAK_CLIPS=2000; see the README's "Long use").
constexpr double kRssKbPerChange = 8;

TEST_F(Strip, ClipChangesGiveBackWhatEachClipTook) {
    auto change = [&](int i) {
        animate.SetCommonAVI(kClips[i % std::size(kClips)]);
        ASSERT_TRUE(animate.ClipOpen()) << "change " << i;
        animate.Play(1, animate.FrameCount(), 0);
        ASSERT_TRUE(animate.Active()) << "change " << i;
        // The first frame is drawn before the next change, as a user sees each clip.
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < int(std::size(kClips)); ++i) ASSERT_NO_FATAL_FAILURE(change(i));
    using namespace testing_support;
    const SoakFigures soak = Soak(
        SoakCount("TULVEX_SOAK_CLIPS", 200, 80), "change",
        [&](int first, int n) {
            for (int i = first; i < first + n; ++i) ASSERT_NO_FATAL_FAILURE(change(i));
            animate.SetActive(false);
            EXPECT_FALSE(AnyTimerRuns());
        },
        2000);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("clips: %s\n", soak.Figures().c_str());
    EXPECT_TRUE(soak.settled) << soak.Figures();
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), kRssKbPerChange) << soak.Figures();
    }
}

}  // namespace
