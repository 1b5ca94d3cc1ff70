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

using namespace x11;
using testing_support::WaitFor;

namespace {

void Activate(unsigned long window) {
    Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
}

void Key(const char* keys) {
    Tool("xdotool", {"key", "--clearmodifiers", keys});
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
