// The floor under every start-up timing: a bare Xlib client that names and maps one window of
// the players' size, with no toolkit, fonts or style, and then sits until it is ended.
#include <X11/Xlib.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 281, 268, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Minimal Xlib Window");
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
