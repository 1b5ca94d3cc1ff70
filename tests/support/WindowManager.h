#pragma once
// A real window manager (openbox) on the test display for as long as the object lives,
// with keys bound to its own move, resize, maximise and close actions, so that a test asks
// the manager itself, as its title bar and frame would.

#include <QProcess>
#include <QTemporaryDir>

class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const;

    // The keys of the manager's actions, as xdotool names them.
    static constexpr const char* kClose = "alt+F4";
    static constexpr const char* kMaximise = "super+F10";
    static constexpr const char* kResizeTo600x500 = "super+F8";

private:
    QTemporaryDir config_;
    QProcess process_;
};

// Moves the window a little and waits until it stands there; false if it never does. A
// window manager answers requests in its own time but in order, so once the move shows,
// every request sent before it has been decided. Without a manager the display answers at
// once, and no such barrier is wanted: the program's own answer would race the move.
bool MoveAndWait(unsigned long window);
