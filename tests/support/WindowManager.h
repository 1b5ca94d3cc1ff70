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
