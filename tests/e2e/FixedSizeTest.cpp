// Both programs' windows are of fixed size (a fixed frame, an automatic size): whatever size
// the display is asked to give them, with a window manager or without one, and whatever the
// manager itself does to them, they keep theirs.
#include "WaitFor.h"
#include "WindowManager.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace x11;
using testing_support::WaitFor;

namespace {

struct Request {
    std::string what;
    std::function<void(unsigned long window)> send;
};

Request AskedFor(int width, int height) {
    return {"a request for " + std::to_string(width) + " x " + std::to_string(height),
            [=](unsigned long window) {
                Tool("xdotool", {"windowsize", QString::number(window), QString::number(width),
                                 QString::number(height)});
            }};
}

// The manager's own actions, by its keys, on the window they are sent to.
Request ManagerKey(const char* what, const char* key) {
    return {what, [=](unsigned long window) {
                Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
                Tool("xdotool", {"key", "--clearmodifiers", key});
            }};
}

void ExpectSizeKept(const char* program, bool underManager, const std::vector<Request>& requests) {
    auto process = StartProgram(program);
    const unsigned long window = WindowOf(*process);
    ASSERT_NE(window, 0u) << program << ": no window";
    const QSize size = WindowRect(window).size();
    for (const Request& request : requests) {
        request.send(window);
        if (underManager) {
            EXPECT_TRUE(MoveAndWait(window)) << "the move was never made";
        }
        EXPECT_TRUE(WaitFor([&] { return WindowRect(window).size() == size; }))
            << program << " after " << request.what << " is " << WindowRect(window).width() << " x "
            << WindowRect(window).height();
    }
    EXPECT_FALSE(
        Tool("xprop", {"-id", QString::number(window), "_NET_WM_STATE"}).contains("MAXIMIZED"))
        << program;
    process->kill();
    process->waitForFinished();
}

TEST(FixedSize, WithoutAWindowManagerTheWindowsTakeTheirSizeBack) {
    for (const char* program : {"Zolap", "TulvexMP"})
        ExpectSizeKept(program, false, {AskedFor(600, 500), AskedFor(100, 80)});
}

TEST(FixedSize, UnderAWindowManagerTheWindowsKeepTheirSize) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    for (const char* program : {"Zolap", "TulvexMP"})
        ExpectSizeKept(
            program, true,
            {AskedFor(600, 500), AskedFor(100, 80),
             ManagerKey("the manager's own resize to 600 x 500", WindowManager::kResizeTo600x500),
             ManagerKey("the manager's maximise", WindowManager::kMaximise)});
}

}  // namespace
