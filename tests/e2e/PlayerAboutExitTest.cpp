// The real multimedia player's about messages and its exit command, on the test display.
#include "SinkListener.h"
#include "TestSink.h"
#include "WaitFor.h"
#include "WindowManager.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <functional>

using namespace x11;
using testing_support::Fixture;
using testing_support::PumpFor;
using testing_support::WaitFor;

namespace {

// The process's windows on the screen other than `main`, as decimal ids.
QStringList OtherWindows(const QProcess& program, unsigned long main) {
    QStringList ids =
        Tool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.processId())})
            .split('\n', Qt::SkipEmptyParts);
    ids.removeAll(QString::number(main));
    return ids;
}

// Waits for exactly one window of the program besides its main window, other than `last`.
unsigned long NextDialog(const QProcess& program, unsigned long main, unsigned long last) {
    QStringList others;
    WaitFor([&] {
        others = OtherWindows(program, main);
        return others.size() == 1 && others.first().toULong() != last;
    });
    return others.size() == 1 && others.first().toULong() != last ? others.first().toULong() : 0;
}

}  // namespace

TEST(PlayerAbout, ThreeDialogsComeOneAfterAnotherCentredAndAnswerTheirKeys) {
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
    const QPoint screenCentre(1280 / 2, 1024 / 2);  // the test display's screen

    Keys({"alt+o", "o"});
    unsigned long last = 0;
    // Closed by Enter, Esc, and the window manager's close (the close box's action).
    for (const char* answer : {"Return", "Escape", WindowManager::kClose}) {
        const unsigned long dialog = NextDialog(*program, window, last);
        ASSERT_NE(dialog, 0u) << "no dialog to answer with " << answer;
        EXPECT_EQ(WindowTitle(dialog), "Tulvex Multimedia Player");
        const QRect rect = WindowRect(dialog);
        EXPECT_LE((rect.center() - screenCentre).manhattanLength(), 2)
            << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
        // A fixed frame: its smallest and largest sizes are its size.
        const QString hints = Tool("xprop", {"-id", QString::number(dialog), "WM_NORMAL_HINTS"});
        const QString size = QString("%1 by %2").arg(rect.width()).arg(rect.height());
        EXPECT_TRUE(hints.contains("minimum size: " + size) &&
                    hints.contains("maximum size: " + size))
            << hints.toStdString();
        Tool("xdotool", {"windowactivate", "--sync", QString::number(dialog)});
        Keys({"--clearmodifiers", answer});
        last = dialog;
    }
    EXPECT_TRUE(WaitFor([&] { return OtherWindows(*program, window).isEmpty(); }))
        << "a dialog stayed";
    EXPECT_EQ(program->state(), QProcess::Running);
    program->kill();
    program->waitForFinished();
}

TEST(PlayerExit, WyjscieWhileAFilePlaysEndsTheProgramWithZeroAndTheSoundStops) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    Keys({"alt+p", "o"});
    unsigned long dialog = NextDialog(*program, window, 0);
    ASSERT_NE(dialog, 0u) << "no open-file dialog";
    Focus(dialog);
    Tool("xdotool", {"type", "--delay", "5", QString::fromStdString(Fixture("long.mp3"))});
    ASSERT_TRUE(ConfirmName([&] { return OtherWindows(*program, window).isEmpty(); }))
        << "the dialog stayed";

    const std::string monitor = testing_support::TestSinkMonitor();
    ASSERT_FALSE(monitor.empty());
    SinkListener ear(monitor, 1000);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "no sink to listen to";
    // The bar has the focus, its mark on Play.
    Focus(window);
    Keys({"space"});
    ASSERT_TRUE(WaitFor([&] { return ear.HeardSound(); }, 10000)) << "the file did not play";

    Focus(window);
    Keys({"alt+p", "w"});
    ASSERT_TRUE(program->waitForFinished(5000)) << "still running after Wyjscie";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    // What the sink held when the program ended drains; then the 60 s tone is heard no more.
    PumpFor(300);
    ear.Reset();
    PumpFor(1000);
    EXPECT_FALSE(ear.HeardSound()) << "peak " << ear.Peak();
}

// A minimised modal box would leave its window refusing input with nothing on screen to
// answer: no box offers a maximise, and a minimise that takes a modal box away brings it
// back with its window when the window is restored, as a task bar's click does. A box that
// blocks nothing may go down to the task bar on its own.
struct BoxCase {
    const char* what;
    const char* program;
    // Brings the box up; returns any window of the program on the way, which is not the box.
    std::function<unsigned long(const QProcess& program, unsigned long window)> bringUp;
    bool modal;
};

TEST(MessageBoxes, NoneMaximisesAndAMinimisedModalBoxComesBackWithItsWindow) {
    const BoxCase cases[] = {
        {"the about box", "TulvexMP",
         [](const QProcess&, unsigned long) -> unsigned long {
             Keys({"alt+o", "o"});
             return 0;
         },
         true},
        {"the error box", "TulvexMP",
         [](const QProcess& program, unsigned long window) {
             Keys({"alt+p", "o"});
             const unsigned long dialog = NextDialog(program, window, 0);
             Focus(dialog);
             Tool("xdotool", {"type", "--delay", "5", QString::fromStdString(Fixture("text.mp3"))});
             Keys({"Return"});
             return dialog;
         },
         true},
        {"the version box", "Zolap",
         [](const QProcess&, unsigned long) -> unsigned long {
             Keys({"alt+o", "w"});
             return 0;
         },
         false},
    };
    WindowManager wm;
    ASSERT_TRUE(wm.Running());
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto program = StartProgram(c.program);
        const unsigned long window = WindowOf(*program);
        ASSERT_NE(window, 0u);
        Tool("xdotool", {"windowactivate", "--sync", QString::number(window)});
        const unsigned long before = c.bringUp(*program, window);
        const unsigned long box = NextDialog(*program, window, before);
        ASSERT_NE(box, 0u) << "no box";
        const QString id = QString::number(box);
        const auto viewable = [&] { return Tool("xwininfo", {"-id", id}).contains("IsViewable"); };
        const QString actions = Tool("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"});
        ASSERT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
        EXPECT_FALSE(actions.contains("MAXIMIZE")) << actions.toStdString();

        if (c.modal) {
            Tool("xdotool", {"windowminimize", id});
            ASSERT_TRUE(WaitFor([&] { return !viewable(); })) << "the box did not go";
            Tool("xdotool", {"windowactivate", QString::number(window)});
            EXPECT_TRUE(WaitFor(viewable)) << "the window came back without its box";
        }
        program->kill();
        program->waitForFinished();
    }
}
