// The real programs under an address space limit (RLIMIT_AS, as `prlimit --as` sets it): a
// file the limit leaves room for is opened through the dialog and heard; one it leaves no
// room for ends in the error box, with the program still running and nothing open, never
// a crash.
#include "HeardPlay.h"
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include <sys/resource.h>

#include <memory>
#include <ostream>

using namespace x11;
using testing_support::Fixture;
using testing_support::HeardPlay;
using testing_support::kSanitized;
using testing_support::WaitFor;

namespace {

struct LimitCase {
    const char* name;
    const char* program;
    const char* title;     // of its main window
    const char* boxTitle;  // of its error box
    int limitMb;
    const char* fixture;
    bool heard;  // else the box
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kPlayer = "Tulvex Multimedia Player";

// A program starts in about 110 MB (the playlist player 140) and a WAV or MP3 adds about
// 60; a video's decoders map more than 300 MB of libraries the first time.
const LimitCase kCases[] = {
    {"PlayerPlaysAWavIn300Mb", "TulvexMP", kPlayer, kPlayer, 300, "tone.wav", true},
    {"PlayerRefusesAVideoIn300Mb", "TulvexMP", kPlayer, kPlayer, 300, "long.avi", false},
    {"PlayerPlaysAVideoIn600Mb", "TulvexMP", kPlayer, kPlayer, 600, "long.avi", true},
    {"PlaylistPlaysAWavIn300Mb", "Zolap", "Zolap 0.02", "Zolap", 300, "tone.wav", true},
    {"PlaylistPlaysAnMp3In600Mb", "Zolap", "Zolap 0.02", "Zolap", 600, "rising.mp3", true},
    {"PlaylistRefusesAWavIn200Mb", "Zolap", "Zolap 0.02", "Zolap", 200, "tone.wav", false},
};

std::unique_ptr<QProcess> StartLimited(const QString& name, int limitMb) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // In the child, between fork and exec: the limit holds the program from its first byte.
    process->setChildProcessModifier([limitMb] {
        const rlimit limit{rlim_t(limitMb) << 20, rlim_t(limitMb) << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    const char* bin = std::getenv("TULVEX_BIN");
    process->start(QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name, {});
    process->waitForStarted();
    return process;
}

// Plays what is open as a user would: Space on the player's bar, whose mark is on Play (a
// video's own window may take the focus as it appears, so the main window is focused until
// it keeps it); a click on the playlist's first entry, at 0, 128 of the client area under
// the menu bar.
void PlayIt(const LimitCase& c, unsigned long window) {
    if (QString::fromLatin1(c.program) == "TulvexMP") {
        WaitFor([&] {
            Focus(window);
            return Tool("xdotool", {"getwindowfocus"}).trimmed().toULong() == window;
        });
        Keys({"space"});
    } else {
        const int menuBar = WindowRect(window).height() - 241;
        Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                         QString::number(menuBar + 128 + 6), "click", "1"});
    }
}

class MemoryLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MemoryLimit, AnOpenIsHeardOrRefusedInABoxNeverACrash) {
    // The sanitizer's shadow memory takes terabytes of address space before main.
    if (kSanitized) GTEST_SKIP() << "an address space limit cannot hold a sanitized program";
    const LimitCase& c = GetParam();
    auto program = StartLimited(c.program, c.limitMb);
    const unsigned long window = FindWindow(c.title);
    ASSERT_NE(window, 0u) << "no main window";
    Focus(window);
    const auto open = [&] {
        Keys(QString::fromLatin1(c.program) == "TulvexMP" ? QStringList{"alt+p", "o"}
                                                          : QStringList{"alt+m", "d"});
    };
    HeardPlay heard;
    ASSERT_TRUE(heard.Recording()) << "cannot record the test sink";
    ChooseFile(window, open, QString::fromStdString(Fixture(c.fixture)));
    if (HasFatalFailure()) return;
    // The error box: a window of the box's title other than the main window; 0 if none.
    const auto box = [&]() -> unsigned long {
        for (const QString& id : ViewableWindows())
            if (id.toULong(nullptr, 16) != window &&
                Tool("xdotool", {"getwindowname", id}).trimmed() == c.boxTitle)
                return id.toULong(nullptr, 16);
        return 0;
    };
    const auto boxShown = [&] { return box() != 0; };
    if (!c.heard && QString::fromLatin1(c.program) == "Zolap") {
        // The playlist opens an entry when it is picked, not when it is added.
        PlayIt(c, window);
    }
    if (c.heard) {
        // The player opens what the dialog gave it at once and enables its bar.
        WaitFor([&] { return !boxShown(); }, 2000);
        PlayIt(c, window);
        EXPECT_TRUE(WaitFor([&] { return heard.HeardFor(1.0); }, 15000))
            << "nothing heard under " << c.limitMb << " MB";
        EXPECT_FALSE(boxShown()) << "a box under " << c.limitMb << " MB";
    } else {
        ASSERT_TRUE(WaitFor(boxShown, 10000)) << "no box under " << c.limitMb << " MB";
        EXPECT_EQ(program->state(), QProcess::Running) << "ended with the box up";
        Focus(box());
        Keys({"Return"});
        EXPECT_TRUE(WaitFor([&] { return !boxShown(); })) << "the box stayed";
        // Nothing was left open to play.
        if (QString::fromLatin1(c.program) == "TulvexMP") PlayIt(c, window);
        WaitFor([&] { return heard.HeardFor(0.1); }, 1500);
        EXPECT_FALSE(heard.Heard()) << "sound after a refused open";
    }
    EXPECT_EQ(program->state(), QProcess::Running)
        << "ended, " << (program->exitStatus() == QProcess::CrashExit ? "by a signal" : "itself");
    program->kill();
    program->waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryLimit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
