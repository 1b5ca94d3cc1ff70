// Both programs on a Wayland desktop: a compositor of the test's own (weston, headless),
// the programs on Qt's Wayland platform, and what they say to the compositor read from
// libwayland's own trace of the protocol (WAYLAND_DEBUG).
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <utility>

using testing_support::WaitFor;
using x11::Tool;

namespace {

class Wayland : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("WAYLAND_DISPLAY", "tulvex-test");
    }
    // weston without a screen, or as a window of the test display (where xdotool's pointer
    // reaches the windows inside it).
    void StartCompositor(bool onTheXDisplay) {
        QProcessEnvironment e = env;
        if (!onTheXDisplay) e.remove("DISPLAY");
        compositor.setProcessEnvironment(e);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{"--socket=tulvex-test", "--idle-time=0", "--shell=desktop-shell.so"};
        args << (onTheXDisplay
                     ? QStringList{"--backend=x11-backend.so", "--width=640", "--height=480"}
                     : QStringList{"--backend=headless-backend.so"});
        compositor.start("weston", args);
        ASSERT_TRUE(compositor.waitForStarted()) << "weston is not installed";
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(runtime.filePath("tulvex-test")); }, 10000))
            << compositor.readAll().toStdString();
    }
    void TearDown() override {
        for (QProcess* p : {&program, &compositor}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill(), p->waitForFinished();
        }
    }
    void Start(const QString& name) {
        QProcessEnvironment e = env;
        e.remove("DISPLAY");  // nothing may reach the X display behind the compositor's back
        e.insert("QT_QPA_PLATFORM", "wayland");
        e.insert("WAYLAND_DEBUG", "client");
        program.setProcessEnvironment(e);
        const char* bin = std::getenv("TULVEX_BIN");
        program.start(QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name, {});
        ASSERT_TRUE(program.waitForStarted());
    }
    // Waits for a request in the protocol trace that holds every one of `texts`.
    bool Said(const QStringList& texts, int timeoutMs = 10000) {
        return WaitFor(
            [&] {
                trace += QString::fromUtf8(program.readAllStandardError());
                for (const QString& line : trace.split('\n'))
                    if (std::all_of(texts.begin(), texts.end(),
                                    [&](const QString& t) { return line.contains(t); }))
                        return true;
                return false;
            },
            timeoutMs);
    }

    // Where the window stands in the compositor's output, drawn on the test display: the
    // bounding box of what is brighter than weston's background, under its panel (the
    // windows' frames are light grey).
    QRect WindowOnOutput() {
        if (output.isEmpty())
            output =
                Tool("xdotool", {"search", "--class", "^Weston Compositor$"}).section('\n', 0, 0);
        if (output.isEmpty()) return {};
        // The pointer, which weston draws, in the corner left out of the picture.
        Tool("xdotool", {"mousemove", "--window", output, "638", "478"});
        const QString shot = runtime.filePath("output.png");
        Tool("import", {"-window", output, shot});
        const QString box = Tool("convert", {shot, "-crop", "630x438+0+32", "+repage", "-threshold",
                                             "90%", "-format", "%@", "info:"});
        const auto m = QRegularExpression(R"((\d+)x(\d+)\+(\d+)\+(\d+))").match(box);
        if (!m.hasMatch()) return {};
        return QRect(m.captured(3).toInt(), m.captured(4).toInt() + 32, m.captured(1).toInt(),
                     m.captured(2).toInt());
    }

    QString output;  // weston's window on the test display
    QTemporaryDir runtime;
    QProcessEnvironment env;
    QProcess compositor, program;
    QString trace;
};

}  // namespace

// Each window is a toplevel named by its desktop entry (so the desktop finds its icon and
// groups its windows), shows a picture, and the program keeps running.
TEST_F(Wayland, EachProgramShowsItsWindowUnderItsDesktopEntrysName) {
    StartCompositor(false);
    for (const char* name : {"TulvexMP", "Zolap"}) {
        SCOPED_TRACE(name);
        Start(name);
        EXPECT_TRUE(Said({"xdg_toplevel@", ".set_app_id(\"org.tulvex." + QString(name) + "\")"}))
            << trace.right(2000).toStdString();
        EXPECT_TRUE(Said({"wl_surface@", ".attach(wl_buffer@"})) << "no picture shown";
        EXPECT_FALSE(program.waitForFinished(1000)) << "ended: " << program.exitCode();
        program.terminate();
        program.waitForFinished(5000);
        trace.clear();
    }
}

// Qt's own title bar on Wayland offers Maximise even on a window that keeps its size, and the
// compositor then asks for the size of its screen; a window that does not take it is cut
// off. Each window survives the click and is back at its own size.
TEST_F(Wayland, AMaximiseClickedOnAFixedSizeWindowLeavesItRunningAtItsSize) {
    StartCompositor(true);
    for (const char* name : {"TulvexMP", "Zolap"}) {
        SCOPED_TRACE(name);
        Start(name);
        ASSERT_TRUE(Said({"wl_surface@", ".attach(wl_buffer@"})) << "no picture shown";
        QRect window, before;
        ASSERT_TRUE(WaitFor([&] {  // drawn, and where the compositor leaves it
            before = std::exchange(window, WindowOnOutput());
            return window.width() > 200 && window.height() > 200 && window == before;
        })) << "no window on the compositor's output: "
            << output.toStdString() << " " << window.width() << "x" << window.height();
        // Qt's title bar: Close at its right end, Maximise to its left. The pointer comes from
        // outside the compositor's window and enters the title bar first, as a hand's does
        // (weston's X backend gives no seat the pointer that sat inside its window when the
        // window appeared, and an earlier test may have left it there); a click the busy
        // program missed is made again.
        const QString x = QString::number(window.right() - 39),
                      y = QString::number(window.top() + 15);
        bool asked = false;
        for (int click = 0; click < 3 && !asked; ++click) {
            const QString enter = QString::number(window.center().x());
            Tool("xdotool", QStringList{"mousemove", "1000", "900", "sleep", "0.1"} +
                                QStringList{"mousemove", "--window", output, enter, y} +
                                QStringList{"sleep", "0.2", "mousemove", "--window", output, x, y} +
                                QStringList{"sleep", "0.3", "click", "1"});
            asked = Said({"xdg_toplevel@", ".set_maximized()"}, 3000);
        }
        EXPECT_TRUE(asked) << "the clicks asked nothing";
        EXPECT_TRUE(Said({"xdg_toplevel@", ".unset_maximized()"}));
        EXPECT_FALSE(program.waitForFinished(1000)) << "ended: " << trace.right(600).toStdString();
        EXPECT_TRUE(WaitFor([&] { return WindowOnOutput().size() == window.size(); }))
            << "the window did not take its size back";
        program.terminate();
        program.waitForFinished(5000);
        trace.clear();
    }
}
