#pragma once
// Driving a real program on the test display (Xvfb) from outside, as a user would: xdotool
// for input, xwininfo and xprop for what the display shows.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace x11 {

// Runs a command line tool and returns its standard output (empty on failure).
QString Tool(const QString& program, const QStringList& args);

// Starts a program on the X display rather than on Qt's offscreen platform, in the test's
// environment or in `env`.
std::unique_ptr<QProcess> StartOnDisplay(const QString& path);
std::unique_ptr<QProcess> StartOnDisplay(const QString& path, QProcessEnvironment env);
// The same for one of our programs, found in TULVEX_BIN.
std::unique_ptr<QProcess> StartProgram(const QString& name);
std::unique_ptr<QProcess> StartProgram(const QString& name, const QProcessEnvironment& env);

// The first visible window of the process, waiting for it to appear; 0 if none does.
unsigned long WindowOf(const QProcess& process);

// The first visible window titled exactly `title`, waiting for it to appear; 0 if none does.
unsigned long FindWindow(const QString& title);

QString WindowTitle(unsigned long window);

// The windows mapped on the screen right now (hexadecimal ids), to spot one that appears.
QStringList ViewableWindows();
// The windows mapped since `before` was taken, once there is one; empty if none comes.
QStringList NewWindows(const QStringList& before);
// The same for dialogs and message boxes alone: windows a window manager would frame. Menus,
// tooltips and completion lists map themselves over the others unframed (override-redirect)
// and are left out: the menu that opens a dialog can still be on the screen when the search
// starts, and taken for the dialog it would send the dialog's keys astray.
QStringList NewDialogs(const QStringList& before, int timeoutMs = 5000);

// The window's own rectangle on the screen, without any frame a window manager adds.
QRect WindowRect(unsigned long window);

// Gives the window the keyboard focus, so that xdotool's keys reach it.
void Focus(unsigned long window);

// Presses keys (xdotool's names) one after another, at a pace a program keeps up with.
void Keys(const QStringList& keys);

// Presses Return in a file dialog's name box and waits until `closed` says the dialog went.
// Where the box's completion list had come up while the name was typed, Return takes the
// completion into the box and the dialog stays, as it does for a user, who presses Return
// once more; so does this.
bool ConfirmName(const std::function<bool()>& closed);

// Waits for the open-file dialog that `open` brings up, types `path` into its name box as a
// user does (over whatever it holds from last time) and confirms; the keyboard focus then
// goes back to `window`. A dialog that never comes or never goes fails the test.
void ChooseFile(unsigned long window, const std::function<void()>& open, const QString& path);

}  // namespace x11
