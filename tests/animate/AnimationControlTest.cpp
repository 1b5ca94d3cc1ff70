// The animation control on tiny clips built in memory: pacing, ranges, notices, styles.
#include "TinyAvi.h"
#include "WaitFor.h"
#include "animate/AnimationControl.h"

#include <gtest/gtest.h>

#include <QTimer>

using testing_support::ByteVector;
using testing_support::TinyAvi;
using testing_support::WaitFor;

namespace {

QByteArray Bytes(const TinyAvi& avi) {
    const ByteVector b = avi.Build();
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// Four 4 x 2 frames at 100 a second; frame n fills the bottom row with index n.
TinyAvi FourFrames() {
    TinyAvi avi;
    avi.rate = 100;
    for (std::uint8_t n = 0; n < 4; ++n) avi.frames.push_back({4, n});
    return avi;
}

std::uint32_t Range(int from, int to) {
    return std::uint32_t(from) | std::uint32_t(to) << 16;
}

bool AnyTimerRuns(const QObject& control) {
    for (const QTimer* t : control.findChildren<QTimer*>())
        if (t->isActive()) return true;
    return false;
}

class Control : public testing::Test {
protected:
    void SetUp() override {
        control.OnFrame = [this](int f) { frames.push_back(f); };
        control.OnStart = [this] { ++starts; };
        control.OnStop = [this] { ++stops; };
        ASSERT_TRUE(control.OpenData(Bytes(FourFrames()))) << control.OpenError().toStdString();
        frames.clear();
    }
    // Plays and waits for the stop notice.
    void PlayThrough(int repeat, std::uint32_t range) {
        const int before = stops;
        ASSERT_EQ(control.Play(repeat, range), 1);
        EXPECT_TRUE(control.Playing());
        EXPECT_TRUE(WaitFor([&] { return stops > before; }));
    }

    AnimationControl control;
    std::vector<int> frames;
    int starts = 0, stops = 0;
};

TEST_F(Control, PlaysItsRangeTheGivenNumberOfTimesThenIdles) {
    EXPECT_EQ(control.FramePeriod(), std::chrono::milliseconds(10));
    PlayThrough(1, Range(0, 0xffff));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(control.Playing());
    EXPECT_FALSE(AnyTimerRuns(control));
    EXPECT_EQ(control.Frame(), 3);  // a finished clip keeps showing its last frame

    frames.clear();
    PlayThrough(2, Range(1, 2));
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(AnyTimerRuns(control));
}

TEST_F(Control, RefusesRequestsOutsideTheClip) {
    const std::pair<int, std::uint32_t> refused[] = {
        {1, Range(2, 1)},       // backwards
        {1, Range(0, 4)},       // past the last frame
        {1, Range(4, 4)},       // a frame that is not there
        {1, Range(0xffff, 3)},  // "last" names only the end of a range
        {0, Range(0, 3)},       // no passes
        {-2, Range(0, 3)},
    };
    control.Play(1, Range(2, 2));
    for (auto [repeat, range] : refused) {
        EXPECT_EQ(control.Play(repeat, range), 0) << repeat << " " << std::hex << range;
        EXPECT_FALSE(control.Playing());
        EXPECT_EQ(control.Frame(), 2);
    }
    AnimationControl empty;
    EXPECT_EQ(empty.Play(1, Range(0, 0)), 0);
}

TEST_F(Control, ASingleFrameRequestShowsItAndEndsPlaying) {
    ASSERT_EQ(control.Play(-1, Range(0, 3)), 1);
    ASSERT_TRUE(WaitFor([&] { return frames.size() > 6; }));  // it went round
    EXPECT_EQ(control.Play(1, Range(2, 2)), 1);
    EXPECT_EQ(control.Frame(), 2);
    EXPECT_FALSE(control.Playing());
    EXPECT_FALSE(AnyTimerRuns(control));
    EXPECT_TRUE(WaitFor([&] { return stops == 1; }));
    EXPECT_EQ(starts, 1);
}

TEST_F(Control, ARequestWhilePlayingStartsOverWithoutNotices) {
    ASSERT_EQ(control.Play(1, Range(0, 3)), 1);
    ASSERT_TRUE(WaitFor([&] { return control.Frame() == 2; }));
    frames.clear();
    ASSERT_EQ(control.Play(1, Range(0, 3)), 1);
    EXPECT_EQ(control.Frame(), 0);
    ASSERT_TRUE(WaitFor([&] { return stops == 1; }));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(starts, 1);
}

TEST_F(Control, ClosingWhilePlayingStopsWithANotice) {
    ASSERT_EQ(control.Play(-1, Range(0, 3)), 1);
    control.Close();
    EXPECT_FALSE(control.IsOpen());
    EXPECT_FALSE(control.Playing());
    EXPECT_TRUE(control.Picture().isNull());
    EXPECT_FALSE(AnyTimerRuns(control));
    EXPECT_TRUE(WaitFor([&] { return stops == 1; }));
}

TEST_F(Control, NoticesOfADestroyedControlAreDropped) {
    auto* doomed = new AnimationControl;
    bool heard = false;
    doomed->OnStop = [&heard] { heard = true; };
    ASSERT_TRUE(doomed->OpenData(Bytes(FourFrames())));
    doomed->Play(1, Range(0, 3));
    doomed->Close();  // posts the stop notice
    delete doomed;
    testing_support::PumpFor(50);
    EXPECT_FALSE(heard);
}

TEST(ControlOpen, RefusesWhatItCannotPlayAndKeepsNothingOpen) {
    TinyAvi overrun = FourFrames();
    overrun.frames[2] = {5, 1};  // a run wider than the frame, found before the open succeeds
    const std::pair<const char*, QByteArray> cases[] = {
        {"no data", QByteArray()},
        {"not a clip", QByteArray("RIFF\x04\0\0\0WAVE", 12)},
        {"a frame that draws outside", Bytes(overrun)},
    };
    AnimationControl control;
    for (const auto& [what, data] : cases) {
        ASSERT_TRUE(control.OpenData(Bytes(FourFrames())));
        EXPECT_FALSE(control.OpenData(data)) << what;
        EXPECT_FALSE(control.IsOpen()) << what;
        EXPECT_FALSE(control.OpenError().isEmpty()) << what;
        EXPECT_EQ(control.FrameCount(), 0);
    }
    EXPECT_FALSE(control.Open(nullptr, 161));
}

// A 4 x 2 frame on a 10 x 6 control over a red parent: index 0 (white, the background)
// at the top left, blue at the top right, green along the bottom.
class Styles : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(10, 6);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::red);
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        control->setGeometry(0, 0, 10, 6);
        TinyAvi avi;
        avi.frames = {{4, 2, 0, 0, 3, 0, 1, 3, 0, 1}};
        ASSERT_TRUE(control->OpenData(Bytes(avi)));
    }
    QRgb At(int x, int y) { return parent.grab().toImage().pixel(x, y) & 0xffffff; }

    QWidget parent;
    AnimationControl* control = new AnimationControl(&parent);
};

TEST_F(Styles, TransparentCentredFramesShowTheParentThroughTheirBackground) {
    // Centred: the frame's corner sits at (3, 2).
    EXPECT_EQ(At(3, 2), 0xff0000u);  // the clip's background, drawn in the parent's colour
    EXPECT_EQ(At(6, 2), 0x0000ffu);
    EXPECT_EQ(At(3, 3), 0x00ff00u);
    EXPECT_EQ(At(0, 0), 0xff0000u);  // outside the frame
    control->SetTransparent(false);
    EXPECT_EQ(At(3, 2), 0xffffffu);
    control->SetCenter(false);
    EXPECT_EQ(At(0, 0), 0xffffffu);
    EXPECT_EQ(At(3, 0), 0x0000ffu);
    EXPECT_EQ(At(0, 1), 0x00ff00u);
}

TEST(ControlOpen, HundredsOfClipsOpenPlayAndClose) {
    AnimationControl control;
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(control.OpenData(Bytes(FourFrames())));
        ASSERT_EQ(control.Play(-1, Range(0, 3)), 1);
        control.Close();
    }
    EXPECT_FALSE(AnyTimerRuns(control));
}

}  // namespace
