// bench_startup RUNS TITLE PROGRAM [TITLE PROGRAM...]
// The first program is the peer: every other one is reported as a ratio of its median.
//
// Starts each program RUNS times, interleaved, and measures the time from the start of the
// process to the mapping of its window (found by title through the X server's map events,
// not by polling). Prints the minimum, median and maximum per program in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool HasTitle(Display* display, Window window, const char* title) {
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value) return false;
    const bool same = std::strcmp(reinterpret_cast<const char*>(property.value), title) == 0;
    XFree(property.value);
    return same;
}

// Milliseconds from fork to the map of a window titled `title`; -1 on timeout.
double TimeOne(Display* display, const char* title, const char* program) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double ms = -1;
    while (std::chrono::duration<double>(Clock::now() - start).count() < 20) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        // The mapped window may be the program's frame-less top level or a wrapper of it.
        if (HasTitle(display, event.xmap.window, title)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS TITLE PROGRAM [TITLE PROGRAM...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = (argc - 2) / 2;
    std::vector<std::vector<double>> times(programs);
    for (int run = 0; run < runs; ++run)
        for (int p = 0; p < programs; ++p)
            times[p].push_back(TimeOne(display, argv[2 + 2 * p], argv[3 + 2 * p]));
    std::vector<double> medians;
    for (int p = 0; p < programs; ++p) {
        std::vector<double>& t = times[p];
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
        std::printf("%-28s min %7.1f ms  median %7.1f ms  max %7.1f ms  (%d runs)\n",
                    argv[2 + 2 * p], t.front(), t[t.size() / 2], t.back(), runs);
    }
    for (int p = 1; p < programs; ++p)
        std::printf("median ratio %s / %s: %.2f\n", argv[2 + 2 * p], argv[2],
                    medians[p] / medians[0]);
    XCloseDisplay(display);
    return 0;
}
