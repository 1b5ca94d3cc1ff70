#pragma once
// Driving a real program on the test display (Xvfb) from outside, as a user would:
// xdotool for input, xwininfo for geometry, openbox when a window manager must take part.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace e2e {

// Runs a command line tool and returns its standard output (empty on failure).
QString Tool(const QString& program, const QStringList& args, int timeoutMs = 10000);

// Starts a program of ours (from TULVEX_BIN) on the X display, not Qt's offscreen platform.
std::unique_ptr<QProcess> StartProgram(const QString& name, const QStringList& args = {});

// The first visible window whose title is `title`, waiting up to `timeoutMs`; 0 if none.
unsigned long FindWindow(const QString& title, int timeoutMs = 10000);

// The window's rectangle on the screen (its inside, without any frame).
QRect WindowRect(unsigned long window);

// Windows of the screen that are mapped right now, ids only.
QStringList ViewableWindows();

// A window manager for tests that need one; stopped when the object goes.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    bool Running() const;

private:
    QProcess process_;
};

}  // namespace e2e
