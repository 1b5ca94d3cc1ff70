// The real multimedia player on the test display.
#include "WaitFor.h"
#include "WindowManager.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

using namespace x11;
using testing_support::WaitFor;

TEST(PlayerProgram, OpensItsWindowWhereTheLayoutSaysAndAltPOpensPlik) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u) << "no window";
    const QRect rect = WindowRect(window);
    EXPECT_EQ(rect.topLeft(), QPoint(247, 190));
    EXPECT_EQ(rect.width(), 281);
    // The client area is 268 high; the menu bar sits above it inside the window.
    EXPECT_GT(rect.height(), 268);
    EXPECT_LT(rect.height(), 268 + 40);
    // The program icon shows on the window, and the frame is fixed: its smallest and largest
    // sizes are the same.
    const QString id = QString::number(window);
    EXPECT_TRUE(Tool("xprop", {"-id", id, "_NET_WM_ICON"}).contains("Icon (32 x 32)"));
    const QString hints = Tool("xprop", {"-id", id, "WM_NORMAL_HINTS"});
    const QString size = QString("%1 by %2").arg(rect.width()).arg(rect.height());
    EXPECT_TRUE(hints.contains("minimum size: " + size) && hints.contains("maximum size: " + size))
        << hints.toStdString();

    const QStringList before = ViewableWindows();
    Focus(window);
    Tool("xdotool", {"key", "--window", QString::number(window), "alt+p"});
    const QStringList popups = NewWindows(before);
    EXPECT_FALSE(popups.isEmpty()) << "Alt+P opened no drop-down";
    if (!popups.isEmpty()) {
        // The drop-down hangs below "Plik", at the window's left edge.
        const QRect dropDown = WindowRect(popups.first().toULong(nullptr, 16));
        EXPECT_NEAR(dropDown.left(), rect.left(), 10);
        EXPECT_GT(dropDown.top(), rect.top());
    }
    Tool("xdotool", {"key", "Escape", "Escape"});
    program->kill();
    program->waitForFinished();
}

TEST(PlayerProgram, ClosingTheWindowThroughTheWindowManagerExitsWithZero) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
    Tool("xdotool", {"key", "--clearmodifiers", WindowManager::kClose});
    ASSERT_TRUE(program->waitForFinished(10000)) << "still running after Alt+F4";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
}
