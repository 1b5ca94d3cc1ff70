// bench_startup RUNS TITLE PROGRAM [TITLE PROGRAM...]
//
// Starts each program RUNS times, interleaved, and measures the time from the start of the
// process to the mapping of its window (found by title through the X server's map events,
// not by polling), and its resident memory then. Prints one line a start,
// "INDEX MILLISECONDS RSS_KB", INDEX counting the programs from 0; -1 ms for a window that
// never came.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool HasTitle(Display* display, Window window, const char* title) {
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value) return false;
    const bool same = std::strcmp(reinterpret_cast<const char*>(property.value), title) == 0;
    XFree(property.value);
    return same;
}

// The resident set of `pid`, in kB, from the kernel's status file; 0 if unreadable.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

struct Start {
    double ms = -1;
    long rssKb = 0;
};

// From fork to the map of a window titled `title`; -1 ms on timeout.
Start TimeOne(Display* display, const char* title, const char* program) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Start result;
    while (std::chrono::duration<double>(Clock::now() - start).count() < 20) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        // The mapped window may be the program's frame-less top level or a wrapper of it.
        if (HasTitle(display, event.xmap.window, title)) {
            result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            result.rssKb = ResidentKb(child);
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return result;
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
    for (int run = 0; run < runs; ++run)
        for (int p = 0; p < programs; ++p) {
            const Start start = TimeOne(display, argv[2 + 2 * p], argv[3 + 2 * p]);
            std::printf("%d %.1f %ld\n", p, start.ms, start.rssKb);
            std::fflush(stdout);
        }
    XCloseDisplay(display);
    return 0;
}
