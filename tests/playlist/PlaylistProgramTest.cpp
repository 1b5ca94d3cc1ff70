// The real playlist player on the test display.
#include "WaitFor.h"
#include "WindowManager.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

using namespace x11;
using testing_support::WaitFor;

namespace {

void Activate(unsigned long window) {
    Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
}

void Key(const char* keys) {
    Tool("xdotool", {"key", "--clearmodifiers", keys});
}

// Moves the window a little and waits until it stands there. The window manager handles
// requests in order, so once the move shows, every request sent before it has been decided.
void MoveAndWait(unsigned long window) {
    const QPoint to = WindowRect(window).topLeft() + QPoint(10, 0);
    Tool("xdotool",
         {"windowmove", QString::number(window), QString::number(to.x()), QString::number(to.y())});
    EXPECT_TRUE(WaitFor([&] { return WindowRect(window).left() != to.x() - 10; }))
        << "the move was never made";
}

TEST(PlaylistProgram, OpensAtItsStoredPositionWithTheClientSizeOfItsPicture) {
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u) << "no window";
    EXPECT_EQ(WindowTitle(window), "Zolap 0.02");
    const QRect rect = WindowRect(window);
    EXPECT_EQ(rect.topLeft(), QPoint(512, 254));
    EXPECT_EQ(rect.width(), 225);
    // The client area is 241 high; the menu bar sits above it inside the window.
    EXPECT_GT(rect.height(), 241);
    EXPECT_LT(rect.height(), 241 + 40);
    program->kill();
    program->waitForFinished();
}

TEST(PlaylistProgram, KeepsItsSizeWhateverTheWindowManagerIsAskedFor) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u) << "no window";
    Activate(window);
    const QSize size = WindowRect(window).size();
    ASSERT_EQ(size.width(), 225);

    const std::pair<const char*, std::function<void()>> requests[] = {
        {"a request for 600 x 500",
         [&] {
             Tool("xdotool", {"windowsize", QString::number(window), "600", "500"});
         }},
        {"the manager's own resize to 600 x 500", [] { Key(WindowManager::kResizeTo600x500); }},
        {"the manager's maximise", [] { Key(WindowManager::kMaximise); }},
    };
    for (const auto& [what, send] : requests) {
        send();
        MoveAndWait(window);
        EXPECT_EQ(WindowRect(window).size(), size) << "after " << what;
    }
    EXPECT_FALSE(
        Tool("xprop", {"-id", QString::number(window), "_NET_WM_STATE"}).contains("MAXIMIZED"));
    program->kill();
    program->waitForFinished();
}

TEST(PlaylistProgram, ClosingTheWindowThroughTheWindowManagerExitsWithZero) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u) << "no window";
    Activate(window);
    Key(WindowManager::kClose);
    ASSERT_TRUE(program->waitForFinished(10000)) << "still running after the close";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
}

// The real start-up over a layout that cannot be loaded, run under two program file names:
// the error box is captioned with the title cut from the name, and closing it ends the
// program with 0.
TEST(PlaylistProgram, AnErrorCreatingTheWindowIsShownUnderTheProgramsTitleThenExitsWithZero) {
    const std::pair<const char*, const char*> cases[] = {{"Zolap", "Zolap"}, {"ŻÓŁW.EXE", "Żółw"}};
    for (const auto& [fileName, title] : cases) {
        // Next to the build's own copy rather than in the temporary folder, so that the
        // program runs from where every other program under test runs.
        QTemporaryDir dir(QFileInfo(ZOLAP_DAMAGED).dir().filePath("named-XXXXXX"));
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromUtf8(fileName));
        ASSERT_TRUE(QFile::copy(ZOLAP_DAMAGED, path));
        auto program = StartOnDisplay(path);
        const unsigned long box = WindowOf(*program);
        ASSERT_NE(box, 0u) << fileName << ": nothing shown";
        EXPECT_EQ(WindowTitle(box), QString::fromUtf8(title));
        EXPECT_EQ(program->state(), QProcess::Running) << "ended before the box was answered";
        Focus(box);
        Key("Return");
        ASSERT_TRUE(program->waitForFinished(10000)) << fileName << ": still running after the box";
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << fileName;
        EXPECT_EQ(program->exitCode(), 0) << fileName;
    }
}

}  // namespace
