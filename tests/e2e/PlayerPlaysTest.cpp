// A user's road through the real multimedia player: open a file through the dialog, play it,
// and hear it on the sound server's null sink.
#include "WaitFor.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

using namespace e2e;
using testing_support::Fixture;
using testing_support::WaitFor;

namespace {

// The loudest RMS level (dB) of a recording, from sox's statistics.
double RmsPeakDb(const QString& wav) {
    QProcess sox;
    sox.start("sox", {wav, "-n", "stats"});
    sox.waitForFinished(10000);
    const QString stats = QString::fromUtf8(sox.readAllStandardError());
    const auto m = QRegularExpression(R"(RMS Pk dB\s+(-?[\d.]+|-inf))").match(stats);
    return m.hasMatch() && m.captured(1) != "-inf" ? m.captured(1).toDouble() : -200;
}

void Keys(const QStringList& keys) {
    Tool("xdotool", QStringList{"key", "--delay", "60"} + keys);
}

}  // namespace

TEST(PlayerPlays, AWaveOpenedThroughTheDialogIsHeardOnTheSink) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Tool("xdotool", {"windowfocus", "--sync", QString::number(window)});

    const QStringList before = ViewableWindows();
    Keys({"alt+p", "o"});
    QStringList dialogs;
    ASSERT_TRUE(WaitFor([&] {
        dialogs = ViewableWindows();
        for (const QString& id : before) dialogs.removeAll(id);
        return !dialogs.isEmpty();
    })) << "no open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    Tool("xdotool", {"type", "--delay", "5", QString::fromStdString(Fixture("tone.wav"))});
    Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return !ViewableWindows().contains(dialogs.first()); })) << "dialog stayed";

    QTemporaryDir dir;
    const QString recording = dir.filePath("heard.wav");
    QProcess recorder;
    const QString monitor = QString::fromLocal8Bit(std::getenv("TULVEX_TEST_SINK")) + ".monitor";
    recorder.start("sox", {"-q", "-t", "pulseaudio", monitor, recording, "trim", "0", "2.5"});
    ASSERT_TRUE(recorder.waitForStarted());
    // The bar has the focus and its mark is on Play.
    Tool("xdotool", {"windowfocus", "--sync", QString::number(window)});
    Keys({"space"});
    ASSERT_TRUE(recorder.waitForFinished(15000));
    EXPECT_GT(RmsPeakDb(recording), -30.0) << "the sink stayed silent";

    program->kill();
    program->waitForFinished();
}
