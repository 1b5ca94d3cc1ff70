// A user's road through the real multimedia player: open a file through the dialog, play it,
// and hear it on the sound server's null sink.
#include "HeardKinds.h"
#include "PlayerScreen.h"
#include "TestSink.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

using namespace x11;
using testing_support::Fixture;
using testing_support::HeardPlay;
using testing_support::WaitFor;

namespace {

// sox's statistics of a recording.
QString Stats(const QString& wav) {
    QProcess sox;
    sox.start("sox", {wav, "-n", "stats"});
    sox.waitForFinished(10000);
    return QString::fromUtf8(sox.readAllStandardError());
}

// The loudest RMS level (dB) in those statistics; -200 for silence or no recording.
double RmsPeakDb(const QString& stats) {
    const auto m = QRegularExpression(R"(RMS Pk dB\s+(-?[\d.]+|-inf))").match(stats);
    return m.hasMatch() && m.captured(1) != "-inf" ? m.captured(1).toDouble() : -200;
}

// The dialog that appears after `before` was taken; empty if none does.
QString NewWindow(const QStringList& before) {
    return NewDialogs(before).value(0);
}

// A file's name as a test case's: letters and digits kept, anything else an underscore.
std::string CaseName(const char* file) {
    std::string name;
    for (const char* c = file; *c; ++c) name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace

// Alt+P, Esc leaves a walk of the menu bar open; choosing Otworz from there and confirming
// a file must still leave the keyboard with the bar, without a click or Tab.
TEST(PlayerKeyboard, AfterOpeningThroughAWalkLeftOpenTheBarTakesTheKeys) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    const QStringList before = ViewableWindows();
    Keys({"alt+p", "Escape", "alt+p", "o"});
    const QString dialog = NewWindow(before);
    ASSERT_FALSE(dialog.isEmpty()) << "no open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialog});
    Tool("xdotool", {"type", "--delay", "5", QString::fromStdString(Fixture("tone.wav"))});
    ASSERT_TRUE(ConfirmName([&] { return !ViewableWindows().contains(dialog); }))
        << "dialog stayed";
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }, 10000))
        << "the file did not open";
    // Nothing focuses the window from outside: the program gives itself the keyboard back.
    EXPECT_TRUE(
        WaitFor([&] { return Tool("xdotool", {"getwindowfocus"}).trimmed().toULong() == window; }));
    Keys({"space"});
    EXPECT_TRUE(WaitFor([&] { return !PlayLooksEnabled(window); })) << "Space did not play";
    // Right moves the mark to Pause, whose Space pauses: Play is enabled again.
    Keys({"Right", "space"});
    EXPECT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); })) << "Right, Space did not pause";
    program->kill();
    program->waitForFinished();
}

class PlayerPlays : public testing::TestWithParam<const char*> {};

TEST_P(PlayerPlays, AFileOpenedThroughTheDialogIsHeardOnTheSink) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    const QRect mainWindow = WindowRect(window);
    Focus(window);

    const QStringList before = ViewableWindows();
    Keys({"alt+p", "o"});
    const QStringList dialogs = NewDialogs(before);
    ASSERT_FALSE(dialogs.isEmpty()) << "no open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    // xdotool drops letters outside ASCII as it types, so the odd name keeps to what a
    // shell, a URI or the dialog's reading of quotes as separators would mangle; the
    // component tests cover Polish and non-UTF-8 names.
    QTemporaryDir names;
    QString path = QString::fromStdString(Fixture(GetParam()));
    if (QString::fromUtf8(GetParam()) == "odd name") {
        path = names.filePath("-say \"hi\" it's #1 100%?.wav");
        ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("tone.wav")), path));
    }
    Tool("xdotool", {"type", "--delay", "5", path});
    ASSERT_TRUE(ConfirmName([&] { return !ViewableWindows().contains(dialogs.first()); }))
        << "dialog stayed";
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }, 10000))
        << "the file did not open";

    QTemporaryDir dir;
    const QString recording = dir.filePath("heard.wav");
    QProcess recorder;
    const QString monitor = QString::fromStdString(testing_support::TestSinkMonitor());
    recorder.start("sox", {"-q", "-t", "pulseaudio", monitor, recording, "trim", "0", "4"});
    ASSERT_TRUE(recorder.waitForStarted());
    EXPECT_TRUE(PressSpaceOnTheBar(window));
    EXPECT_TRUE(WaitFor([&] { return !PlayLooksEnabled(window); }))
        << "Space did not start playing";
    ASSERT_TRUE(recorder.waitForFinished(15000));
    const QString stats = Stats(recording);
    // Silence measures -inf; the quietest fixture, the piano of the MIDI file, about -38 dB.
    const bool heard = RmsPeakDb(stats) > -55.0;
    if (!heard) Tool("import", {"-window", "root", QString("silent-%1.png").arg(GetParam())});
    EXPECT_TRUE(heard) << "the sink stayed silent for " << GetParam() << " (screen in silent-"
                       << GetParam() << ".png)\n"
                       << recorder.readAllStandardError().toStdString() << stats.toStdString();

    // A video plays in a window of its own; the main window stays as it was.
    EXPECT_EQ(WindowRect(window), mainWindow);
    program->kill();
    program->waitForFinished();
}

// Every type the dialog lists that carries sound, and a name a shell would mangle.
INSTANTIATE_TEST_SUITE_P(Types, PlayerPlays,
                         testing::Values("tone.wav", "tone.mp3", "song.mid", "song.rmi", "tone.wma",
                                         "video.avi", "video.mpg", "video.mov", "video.wmv",
                                         "odd name"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return CaseName(info.param);
                         });

class PlayerKinds : public testing::TestWithParam<heard_kinds::Kind> {};

// Each kind played from the bar is heard to its end and no further, and the bar offers Play
// again once the sound has ended, not before.
TEST_P(PlayerKinds, IsHeardToItsEndAndTheBarShowsTheEnd) {
    const heard_kinds::Kind& kind = GetParam();
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    const auto otworz = [] { Keys({"alt+p", "o"}); };
    ChooseFile(window, otworz, heard_kinds::PathOf(kind));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }, 10000))
        << "the file did not open";

    HeardPlay heard;
    ASSERT_TRUE(heard.Recording()) << "cannot record the test sink";
    EXPECT_TRUE(PressSpaceOnTheBar(window));
    QElapsedTimer pressed;
    pressed.start();
    EXPECT_TRUE(WaitFor([&] { return !PlayLooksEnabled(window); }))
        << "Space did not start playing";
    qint64 endShownMs = -1;
    const auto lookAtTheBar = [&] {
        if (endShownMs < 0 && PlayLooksEnabled(window)) endShownMs = pressed.elapsed();
    };
    EXPECT_TRUE(heard_kinds::WaitToTheEnd(heard, kind, lookAtTheBar));
    heard_kinds::ExpectHeardToItsEnd(heard, kind);
    if (endShownMs < 0)
        WaitFor([&] {
            lookAtTheBar();
            return endShownMs >= 0;
        });
    std::printf("%s: the bar showed the end %.3f s after the press\n", kind.file,
                endShownMs / 1000.0);
    ASSERT_GE(endShownMs, 0) << "Play stayed disabled after the end";
    // The sound began after the press, so it ended no sooner than its length after it.
    EXPECT_GE(endShownMs / 1000.0, heard.SoundLength() - 0.2)
        << "Play was offered again while the sound went on";
    program->kill();
    program->waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerKinds, testing::ValuesIn(heard_kinds::kKinds),
                         [](const testing::TestParamInfo<heard_kinds::Kind>& info) {
                             return CaseName(info.param.file);
                         });
