// Both programs on a Wayland desktop: a compositor of the test's own (weston, headless),
// the programs on Qt's Wayland platform, and what they say to the compositor read from
// libwayland's own trace of the protocol (WAYLAND_DEBUG).
#include "HeardPlay.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

using testing_support::Fixture;
using testing_support::HeardPlay;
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
    void Start(const QString& name, const QString& logging = {}) {
        QProcessEnvironment e = env;
        if (!logging.isEmpty()) e.insert("QT_LOGGING_RULES", logging);
        e.remove("DISPLAY");  // nothing may reach the X display behind the compositor's back
        e.insert("QT_QPA_PLATFORM", "wayland");
        e.insert("WAYLAND_DEBUG", "client");
        program.setProcessEnvironment(e);
        const char* bin = std::getenv("TULVEX_BIN");
        program.start(QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name, {});
        ASSERT_TRUE(program.waitForStarted());
    }
    // Waits for a line of the program's own (the protocol trace, its log) that holds every
    // one of `texts`.
    bool Said(const QStringList& texts, int timeoutMs = 10000) {
        return !SaidLine(texts, timeoutMs).isEmpty();
    }
    // The same, also giving the line; only what came after `from` characters of the trace.
    QString SaidLine(const QStringList& texts, int timeoutMs = 10000, qsizetype from = 0) {
        QString found;
        WaitFor(
            [&] {
                trace += QString::fromUtf8(program.readAllStandardError());
                for (const QString& line : trace.mid(from).split('\n'))
                    if (std::all_of(texts.begin(), texts.end(),
                                    [&](const QString& t) { return line.contains(t); }))
                        return !(found = line).isEmpty();
                return false;
            },
            timeoutMs);
        return found;
    }
    // Opens a file dialog through the menu bar (`menu`, then `entry`), types the fixture's
    // name into it and confirms.
    // Opens a file dialog through the menu bar (`menu`, then `entry`), types the fixture's
    // name into it and confirms; `confirmed` gets how much of the trace came before Return.
    void ChooseFile(const QString& menu, const QString& entry, const char* fixture,
                    qsizetype* confirmed = nullptr) {
        const qsizetype before = trace.size();
        Tool("xdotool", {"key", "--delay", "150", menu, entry});
        ASSERT_FALSE(SaidLine({"xdg_surface@", ".get_toplevel("}, 10000, before).isEmpty())
            << "no file dialog";
        Tool("xdotool",
             {"sleep", "1", "type", "--delay", "5", QString::fromStdString(Fixture(fixture))});
        trace += QString::fromUtf8(program.readAllStandardError());
        if (confirmed) *confirmed = trace.size();
        Tool("xdotool", {"key", "Return"});
    }
    // What the program said besides the protocol trace.
    QString Log() const {
        QStringList lines = trace.split('\n');
        lines.removeIf([](const QString& l) { return l.startsWith('[') || l.isEmpty(); });
        return lines.join('\n');
    }
    // The pointer comes from outside the compositor's window and clicks at `x`, `y` in it
    // (weston's X backend gives no seat a pointer that sat inside its window when the window
    // appeared, and an earlier test may have left it there).
    void ClickFromOutside(const QString& x, const QString& y, const QString& enterX) {
        Tool("xdotool", QStringList{"mousemove", "1000", "900", "sleep", "0.1"} +
                            QStringList{"mousemove", "--window", output, enterX, y} +
                            QStringList{"sleep", "0.2", "mousemove", "--window", output, x, y} +
                            QStringList{"sleep", "0.3", "click", "1"});
    }
    // The window drawn, and where the compositor leaves it.
    QRect SettledWindow() {
        QRect window, before;
        WaitFor([&] {
            before = std::exchange(window, WindowOnOutput());
            return window.width() > 200 && window.height() > 200 && window == before;
        });
        return window.width() > 200 ? window : QRect();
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

    // What the compositor's output shows in `area`, the pointer kept out of it.
    QImage OnOutput(const QRect& area) {
        Tool("xdotool", {"mousemove", "--window", output, "638", "478"});
        const QString shot = runtime.filePath("area.png");
        Tool("import", {"-window", output, "-crop",
                        QString("%1x%2+%3+%4")
                            .arg(area.width())
                            .arg(area.height())
                            .arg(area.x())
                            .arg(area.y()),
                        "+repage", shot});
        return QImage(shot).convertToFormat(QImage::Format_RGB32);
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
        const QRect window = SettledWindow();
        ASSERT_FALSE(window.isEmpty())
            << "no window on the compositor's output: " << output.toStdString();
        // Qt's title bar: Close at its right end, Maximise to its left. The pointer enters the
        // title bar first, as a hand's does; a click the busy program missed is made again.
        const QString x = QString::number(window.right() - 39),
                      y = QString::number(window.top() + 15);
        bool asked = false;
        for (int click = 0; click < 3 && !asked; ++click) {
            ClickFromOutside(x, y, QString::number(window.center().x()));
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

// A user's road through the player on Wayland: a video opened through the File menu's dialog,
// where a program cannot place a window of its own, is drawn by the sink as a piece of the
// player's window, through the player's own connection, beside the window's frame (never over
// the bar); it is heard and plays to its end; then a built-in clip from the menu bar plays.
TEST_F(Wayland, AVideoPlaysBesideThePlayersWindowToItsEndAndAClipAfterIt) {
    StartCompositor(true);
    Start("TulvexMP",
          "tulvex.mediaplayer.video.debug=true\ntulvex.mci.bus.debug=true\n"
          "tulvex.mci.open.debug=true\ntulvex.mci.state.debug=true");
    ASSERT_TRUE(Said({"wl_surface@", ".attach(wl_buffer@"})) << "no picture shown";
    const QRect window = SettledWindow();
    ASSERT_FALSE(window.isEmpty()) << "no window on the compositor's output";
    // A click in the window's empty middle gives it the keyboard; then the File menu's Open,
    // the file's name, and Space on the bar.
    const QString middle = QString::number(window.center().x());
    ClickFromOutside(middle, QString::number(window.center().y()), middle);
    qsizetype typed = 0;
    ASSERT_NO_FATAL_FAILURE(ChooseFile("alt+p", "o", "clip4s.avi", &typed));
    const QString placed = SaidLine({"tulvex.mediaplayer.video:", "video beside"});
    ASSERT_FALSE(placed.isEmpty())
        << "the video was given no place: " << trace.right(1500).toStdString();
    const auto at = QRegularExpression(R"(QRect\((\d+),(\d+) (\d+)x(\d+)\))").match(placed);
    ASSERT_TRUE(at.hasMatch()) << placed.toStdString();
    EXPECT_GE(at.captured(1).toInt(), window.width()) << "the picture covers the window";
    EXPECT_EQ(at.captured(3) + "x" + at.captured(4), "160x120");
    // The sink's piece stands where the player put it, on the player's connection: no second
    // connection, and no window of the sink's own.
    EXPECT_TRUE(
        Said({"wl_subsurface@", ".set_position(" + at.captured(1) + ", " + at.captured(2) + ")"}));
    // Opened, and the keyboard back with the window from the dialog.
    ASSERT_TRUE(Said({"tulvex.mci.open:", "device", "length"}));
    const qsizetype opened = trace.size();
    SaidLine({"wl_keyboard@", ".enter("}, 5000, typed);
    HeardPlay heard;
    ASSERT_TRUE(heard.Recording()) << "cannot record the test sink";
    Tool("xdotool", {"sleep", "0.3", "key", "space"});
    EXPECT_TRUE(WaitFor([&] { return heard.HeardFor(2.0); }, 10000)) << "its sound was not heard";
    EXPECT_GT(heard.LoudestDb(0, 2), -40);
    EXPECT_TRUE(Said({"tulvex.mci.bus:", "end of stream"}, 15000))
        << "the video did not end: " << Log().toStdString();
    EXPECT_FALSE(trace.mid(opened).contains(".get_toplevel("))
        << "the sink made a window of its own";
    EXPECT_EQ(trace.count("wl_display@1.get_registry(new id wl_registry@2)"), 1)
        << "the sink opened a connection of its own";
    EXPECT_FALSE(program.waitForFinished(1000)) << "ended: " << trace.right(600).toStdString();

    // A built-in clip from the menu bar: "Animacje wbudowane" by its letter, then "Kopiowanie
    // pliku" by its own. Its folders (their yellow) appear, and the sheet between them moves.
    Tool("xdotool", {"key", "--delay", "300", "alt+a", "k"});
    QSet<QByteArray> pictures;
    WaitFor(
        [&] {
            const QImage shot = OnOutput(window);
            bool folder = false;
            for (int y = 0; y < shot.height() && !folder; ++y)
                for (int x = 0; x < shot.width() && !folder; ++x)
                    folder = (shot.pixel(x, y) & 0xffffff) == 0xffd860;
            if (folder)
                pictures.insert(QByteArray(reinterpret_cast<const char*>(shot.constBits()),
                                           shot.sizeInBytes()));
            return pictures.size() >= 3;
        },
        8000);
    EXPECT_EQ(pictures.size(), 3) << "the clip did not play";
}

// Hundreds of videos beside a window in one process on Qt's Wayland platform (the cases of
// WaylandVideoSoak.cpp, run inside this compositor): what each took is given back.
TEST_F(Wayland, HundredsOfVideosBesideAWindowGiveBackWhatEachTook) {
    StartCompositor(false);
    QProcessEnvironment e = env;
    e.remove("DISPLAY");
    e.insert("QT_QPA_PLATFORM", "wayland");
    QProcess soak;
    soak.setProcessEnvironment(e);
    soak.setProcessChannelMode(QProcess::MergedChannels);
    soak.start(WAYLAND_VIDEO_SOAK, {});
    ASSERT_TRUE(soak.waitForFinished(240000)) << "still running after 4 minutes";
    const QString out = QString::fromUtf8(soak.readAll());
    EXPECT_EQ(soak.exitCode(), 0) << out.right(4000).toStdString();
    for (const QString& line : out.split('\n'))
        if (line.startsWith("wayland video:")) std::printf("%s\n", qPrintable(line));
}

// The playlist player on Wayland: a file added through the Music menu's dialog, picked in
// the list with a click, and heard.
TEST_F(Wayland, AFileAddedToThePlaylistAndPickedIsHeard) {
    StartCompositor(true);
    Start("Zolap", "tulvex.mci.open.debug=true");
    ASSERT_TRUE(Said({"wl_surface@", ".attach(wl_buffer@"})) << "no picture shown";
    const QRect window = SettledWindow();
    ASSERT_FALSE(window.isEmpty()) << "no window on the compositor's output";
    const QString middle = QString::number(window.center().x());
    ClickFromOutside(middle, QString::number(window.top() + 40), middle);  // on the menu bar's row
    ASSERT_NO_FATAL_FAILURE(ChooseFile("alt+m", "d", "tone.wav"));
    // The list's first row: 128 below the menu bar, which is under Qt's title bar (183 below
    // the frame's top here, with the fonts the tests install).
    HeardPlay heard;
    ASSERT_TRUE(heard.Recording()) << "cannot record the test sink";
    const QString row = QString::number(window.top() + 185);
    const QString x = QString::number(window.left() + 20);
    ASSERT_TRUE(WaitFor(
        [&] {
            Tool("xdotool",
                 {"mousemove", "--window", output, x, row, "sleep", "0.2", "click", "1"});
            return Said({"tulvex.mci.open:", "device", "length"}, 1500);
        },
        10000))
        << "the entry was not picked: " << Log().toStdString();
    EXPECT_TRUE(WaitFor([&] { return heard.HeardFor(1.0); }, 10000)) << "nothing was heard";
    EXPECT_GT(heard.LoudestDb(0, 1), -40);
    EXPECT_FALSE(program.waitForFinished(1000)) << "ended: " << Log().toStdString();
}
