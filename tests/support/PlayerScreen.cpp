#include "PlayerScreen.h"

#include "WaitFor.h"
#include "X11Tools.h"

namespace x11 {

int PlayerMenuBar(unsigned long window) {
    return WindowRect(window).height() - 268;
}

QString PlayerPixels(unsigned long window, int width, int height, int x, int y) {
    const int menuBar = PlayerMenuBar(window);
    return Tool("import", {"-window", QString::number(window), "-crop",
                           QString("%1x%2+%3+%4").arg(width).arg(height).arg(x).arg(y + menuBar),
                           "-depth", "8", "txt:-"});
}

bool PlayLooksEnabled(unsigned long window) {
    return PlayerPixels(window, 29, 33, 8, 232).contains("#008000");
}

bool PressSpaceOnTheBar(unsigned long window) {
    const bool focused = testing_support::WaitFor([&] {
        Focus(window);
        return Tool("xdotool", {"getwindowfocus"}).trimmed().toULong() == window;
    });
    Keys({"space"});
    return focused;
}

}  // namespace x11
