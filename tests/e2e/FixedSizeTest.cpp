// Both programs' windows are of fixed size (a fixed frame, an automatic size): whatever size
// the display is asked to give them, with a window manager or without one, they keep theirs.
#include "WaitFor.h"
#include "WindowManager.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <memory>

using namespace x11;
using testing_support::WaitFor;

namespace {

// Under a window manager a resize is only a request that the manager answers in its own
// time. It answers requests in order, so once a later move is made, the resize has been
// answered too. Without a manager the display resizes at once, before xdotool returns, and
// no such barrier is wanted: the program's own restore would race a move and undo it.
void MoveAndWait(unsigned long window) {
    const QPoint to = WindowRect(window).topLeft() + QPoint(10, 0);
    Tool("xdotool",
         {"windowmove", QString::number(window), QString::number(to.x()), QString::number(to.y())});
    EXPECT_TRUE(WaitFor([&] { return WindowRect(window).left() != to.x() - 10; }))
        << "the move was never made";
}

void ExpectSizeKept(const char* program, bool underManager) {
    auto process = StartProgram(program);
    const unsigned long window = WindowOf(*process);
    ASSERT_NE(window, 0u) << program << ": no window";
    const QSize size = WindowRect(window).size();
    for (const QSize asked : {QSize(600, 500), QSize(100, 80)}) {
        Tool("xdotool", {"windowsize", QString::number(window), QString::number(asked.width()),
                         QString::number(asked.height())});
        if (underManager) MoveAndWait(window);
        EXPECT_TRUE(WaitFor([&] { return WindowRect(window).size() == size; }))
            << program << " asked for " << asked.width() << " x " << asked.height() << " is "
            << WindowRect(window).width() << " x " << WindowRect(window).height();
    }
    process->kill();
    process->waitForFinished();
}

TEST(FixedSize, WithoutAWindowManagerTheWindowsTakeTheirSizeBack) {
    for (const char* program : {"Zolap", "TulvexMP"}) ExpectSizeKept(program, false);
}

TEST(FixedSize, UnderAWindowManagerTheWindowsKeepTheirSize) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    for (const char* program : {"Zolap", "TulvexMP"}) ExpectSizeKept(program, true);
}

}  // namespace
