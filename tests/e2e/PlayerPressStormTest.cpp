// A hundred presses in about five seconds across the real player's bar while a file plays,
// enabled buttons and greyed ones alike, as an impatient user's clicks come: the program
// neither crashes nor hangs, the device still answers afterwards, and the bar shows what the
// enabling table gives for that sequence of presses.
#include "BarTableModel.h"
#include "ButtonSetPrinter.h"
#include "PlayerScreen.h"
#include "ReplaySeed.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <random>
#include <string>

using namespace x11;
using testing_support::Fixture;
using testing_support::WaitFor;

namespace {

constexpr int kPresses = 100;
constexpr double kPauseSeconds = 0.05;  // between presses

// The bar's place in the client area (its stored bounds) and its seven buttons' width: the
// buttons share their borders, 28 pixels apart.
constexpr int kBarLeft = 8, kBarTop = 232, kBarWidth = 197, kBarHeight = 33, kPitch = 28;

// A coloured glyph means an enabled button; a greyed one is drawn grey.
const char* GlyphColour(TMPBtnType b) {
    switch (b) {
        case btPlay:
            return "008000";
        case btPause:
            return "808000";
        case btStop:
            return "800000";
        case btNext:
        case btPrev:
            return "0000A0";
        default:
            return "008080";
    }
}

// The enabled set, read off the screen in one grab of the bar.
TButtonSet ShownEnabled(unsigned long window) {
    const QString pixels = Tool("import", {"-window", QString::number(window), "-crop",
                                           QString("%1x%2+%3+%4")
                                               .arg(kBarWidth)
                                               .arg(kBarHeight)
                                               .arg(kBarLeft)
                                               .arg(kBarTop + PlayerMenuBar(window)),
                                           "-depth", "8", "txt:-"});
    static const QRegularExpression line(R"(^(\d+),\d+:.*#([0-9A-F]{6}))",
                                         QRegularExpression::MultilineOption);
    TButtonSet set;
    for (auto it = line.globalMatch(pixels); it.hasNext();) {
        const auto m = it.next();
        const int button = m.captured(1).toInt() / kPitch;
        if (button >= int(std::size(kBarButtons))) continue;
        const TMPBtnType b = kBarButtons[button];
        if (m.captured(2) == QLatin1String(GlyphColour(b))) set = set.With({b});
    }
    return set;
}

// xdotool's click waits 100 ms after itself by default; chained a hundred times, the presses
// of the last few seconds never reached the program here. Without that wait every one does.
QStringList ClickOn(unsigned long window, TMPBtnType b) {
    const int x = kBarLeft + int(b) * kPitch + kPitch / 2;
    const int y = kBarTop + PlayerMenuBar(window) + kBarHeight / 2;
    return {"mousemove",
            "--window",
            QString::number(window),
            QString::number(x),
            QString::number(y),
            "click",
            "--delay",
            "0",
            "1"};
}

// Opens `path` through "Plik" > "Otworz" and its dialog; true once the bar shows it open.
bool OpenThroughTheDialog(unsigned long window, const QString& path, const BarTableModel& model) {
    Focus(window);
    const QStringList before = ViewableWindows();
    Keys({"alt+p", "o"});
    const QStringList dialogs = NewDialogs(before);
    if (dialogs.isEmpty()) return false;
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    Tool("xdotool", {"type", "--delay", "5", path});
    if (!ConfirmName([&] { return !ViewableWindows().contains(dialogs.first()); })) return false;
    return WaitFor([&] { return ShownEnabled(window) == model.set; }, 10000);
}

class PressStorm : public testing::TestWithParam<const char*> {};

TEST_P(PressStorm, BarFollowsTheTableAndTheDeviceStillAnswers) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    const std::string file = GetParam();
    BarTableModel model;
    model.video = file.ends_with(".avi");
    model.Opened();
    ASSERT_TRUE(OpenThroughTheDialog(window, QString::fromStdString(Fixture(file)), model))
        << "the file did not open: the bar shows " << testing::PrintToString(ShownEnabled(window));

    Tool("xdotool", ClickOn(window, btPlay));
    model.Press(btPlay);
    ASSERT_TRUE(WaitFor([&] { return ShownEnabled(window) == model.set; }, 10000))
        << "Play did not start";

    // One xdotool run for the whole sequence, so that nothing of ours paces the presses.
    const unsigned seed = testing_support::ReplaySeed();
    std::mt19937 engine(seed);
    QStringList storm;
    std::string presses;
    // Next and then Back leave a video two seconds before its end, and the plays of the storm
    // may run to it: from there the device may have halted where the table, knowing nothing
    // of time, still plays. The end of a play is the table's halt, so that is a right answer.
    bool mayHaveEnded = false, wentToEnd = false;
    for (int i = 0; i < kPresses; ++i) {
        const TMPBtnType b = kBarButtons[engine() % std::size(kBarButtons)];
        presses += std::to_string(int(b)) + " ";
        storm << ClickOn(window, b) << "sleep" << QString::number(kPauseSeconds);
        if (model.set.Contains(b) && b == btNext) wentToEnd = true;
        if (model.set.Contains(b) && b == btBack && wentToEnd) mayHaveEnded = model.video;
        model.Press(b);
    }
    QElapsedTimer took;
    took.start();
    Tool("xdotool", storm);
    std::printf("%d presses in %.1f s\n", kPresses, double(took.elapsed()) / 1000);

    const std::string sequence = "seed " + std::to_string(seed) + ", presses " + presses;
    ASSERT_EQ(program->state(), QProcess::Running) << sequence;
    EXPECT_TRUE(WaitFor(
        [&] {
            const TButtonSet shown = ShownEnabled(window);
            if (shown != model.set && mayHaveEnded && shown == model.Halted()) model.Ended();
            return shown == model.set;
        },
        10000))
        << sequence << "\nthe bar shows " << testing::PrintToString(ShownEnabled(window))
        << ", the table gives " << testing::PrintToString(model.set);

    // The device is not stuck: one more press does what the table says, promptly.
    const TMPBtnType last = model.set.Contains(btPlay) ? btPlay : btStop;
    Tool("xdotool", ClickOn(window, last));
    model.Press(last);
    EXPECT_TRUE(WaitFor([&] { return ShownEnabled(window) == model.set; }, 10000))
        << sequence << "\nafter " << (last == btPlay ? "Play" : "Stop") << " the bar shows "
        << testing::PrintToString(ShownEnabled(window));
    EXPECT_EQ(program->state(), QProcess::Running);
    program->kill();
    program->waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Files, PressStorm, testing::Values("long.mp3", "long.avi", "long.mid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
