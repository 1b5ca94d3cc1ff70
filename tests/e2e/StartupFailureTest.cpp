// A start-up that fails is reported, never a crash: in the error display when there is a
// display, always as one line on stderr that names the program.
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLibraryInfo>
#include <QProcessEnvironment>

#include <memory>

using namespace x11;

namespace {

// Starts `path` with its stderr kept apart; `env` changes the test display's environment.
std::unique_ptr<QProcess> Start(const QString& path,
                                const std::function<void(QProcessEnvironment&)>& env = {}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "xcb");
    if (env) env(e);
    process->setProcessEnvironment(e);
    process->start(path, {});
    process->waitForStarted();
    return process;
}

QString Program(const char* name) {
    const char* bin = std::getenv("TULVEX_BIN");
    return QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name;
}

// Whether Qt's Wayland platform plug-in is installed where Qt looks for it.
bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !platforms.entryList({"libqwayland-*.so"}, QDir::Files).isEmpty();
}

QStringList StderrLines(QProcess& process) {
    return QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
}

// The program shows its error box under `title` and waits for it; once answered, it ends
// with `exitCode`, having written `line` to stderr.
void ExpectBoxThenEnd(QProcess& program, const QString& title, const QString& line, int exitCode) {
    const unsigned long box = WindowOf(program);
    ASSERT_NE(box, 0u) << "nothing shown";
    EXPECT_EQ(WindowTitle(box), title);
    EXPECT_EQ(program.state(), QProcess::Running) << "ended before the box was answered";
    Focus(box);
    Tool("xdotool", {"key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after the box";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "a crash, not an ending";
    EXPECT_EQ(program.exitCode(), exitCode);
    const QStringList lines = StderrLines(program);
    EXPECT_TRUE(lines.contains(line)) << lines.join('\n').toStdString();
}

// The player catches nothing, so the application reports the error and fails; the playlist
// player's own catch shows it and ends with 0.
TEST(StartupFailure, ADamagedLayoutIsShownWithItsPlaceAndWrittenOnOneLine) {
    auto player = Start(TULVEXMP_DAMAGED);
    ExpectBoxThenEnd(*player, "Tulvex Multimedia Player",
                     "TulvexMP: Unit1.layout:19:34: unknown property Volume of TMediaPlayer.", 1);
    auto playlist = Start(ZOLAP_DAMAGED);
    ExpectBoxThenEnd(*playlist, "Zolap",
                     "Zolap: Unit1.layout:25:19: Caption: expected a string, found Lista.", 0);
}

TEST(StartupFailure, AStandardLibraryErrorIsShownThenTheProgramEndsWithFailure) {
    auto program = Start(STARTUP_THROWS);
    const unsigned long box = WindowOf(*program);
    ASSERT_NE(box, 0u) << "nothing shown";
    EXPECT_EQ(WindowTitle(box), "Start-up test");
    Focus(box);
    Tool("xdotool", {"key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(program->waitForFinished(10000)) << "still running after the box";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << "a crash, not an ending";
    EXPECT_EQ(program->exitCode(), 1);
    const QStringList lines = StderrLines(*program);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("startup_throws: ") && lines[0].contains("vector"))
        << lines[0].toStdString();
}

// Without a display neither program can show anything: each says so on one line and ends
// with a failure status of its own, not by a signal.
TEST(StartupFailure, WithoutADisplayEachProgramSaysSoOnOneLineAndFails) {
    const std::pair<const char*, std::function<void(QProcessEnvironment&)>> displays[] = {
        {"no DISPLAY",
         [](QProcessEnvironment& e) {
             e.remove("DISPLAY");
             e.remove("WAYLAND_DISPLAY");
             e.remove("QT_QPA_PLATFORM");
         }},
        {"a DISPLAY with no server",
         [](QProcessEnvironment& e) {
             e.insert("DISPLAY", ":4711");
             e.remove("WAYLAND_DISPLAY");
             e.remove("QT_QPA_PLATFORM");
         }},
        // Qt tries Wayland first where WAYLAND_DISPLAY is set: without its plug-in (Debian's
        // qt6-wayland) or a compositor, and without X11 to fall back on, it aborted.
        {"a WAYLAND_DISPLAY with no compositor",
         [](QProcessEnvironment& e) {
             e.insert("WAYLAND_DISPLAY", "wayland-4711");
             e.remove("DISPLAY");
             e.remove("QT_QPA_PLATFORM");
         }},
        {"QT_QPA_PLATFORM=wayland with no compositor",
         [](QProcessEnvironment& e) {
             e.insert("WAYLAND_DISPLAY", "wayland-4711");
             e.insert("QT_QPA_PLATFORM", "wayland");
         }},
    };
    for (const char* name : {"TulvexMP", "Zolap"}) {
        for (const auto& [what, env] : displays) {
            auto program = Start(Program(name), env);
            ASSERT_TRUE(program->waitForFinished(10000)) << name << ", " << what;
            EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << name << ", " << what;
            EXPECT_NE(program->exitCode(), 0) << name << ", " << what;
            const QStringList lines = StderrLines(*program);
            ASSERT_EQ(lines.size(), 1)
                << name << ", " << what << ": " << lines.join('\n').toStdString();
            EXPECT_TRUE(lines[0].startsWith(QString(name) + ": ") && lines[0].contains("display"))
                << lines[0].toStdString();
            if (QString(what).contains("WAYLAND")) {
                EXPECT_TRUE(
                    lines[0].contains(WaylandPluginInstalled() ? "compositor" : "qt6-wayland"))
                    << lines[0].toStdString();
            }
        }
    }
}

// A Wayland session whose compositor cannot be used (or whose plug-in is missing) still has
// XWayland's display: the programs open their windows there, without Qt's warnings.
TEST(StartupFailure, AWaylandSessionThatCannotBeUsedFallsBackToTheXDisplay) {
    for (const char* name : {"TulvexMP", "Zolap"}) {
        auto program = Start(Program(name), [](QProcessEnvironment& e) {
            e.insert("WAYLAND_DISPLAY", "wayland-4711");
            e.remove("QT_QPA_PLATFORM");
        });
        EXPECT_NE(WindowOf(*program), 0u) << name << ": no window";
        program->kill();
        program->waitForFinished();
        EXPECT_EQ(StderrLines(*program), QStringList{}) << name;
    }
}

}  // namespace
