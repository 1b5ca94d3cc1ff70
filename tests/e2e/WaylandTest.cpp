// Both programs on a Wayland desktop: a compositor of the test's own (weston, headless),
// the programs on Qt's Wayland platform, and what they say to the compositor read from
// libwayland's own trace of the protocol (WAYLAND_DEBUG).
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

using testing_support::WaitFor;

namespace {

class Wayland : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("WAYLAND_DISPLAY", "tulvex-test");
        env.remove("DISPLAY");  // nothing may reach the X display behind the compositor's back
        compositor.setProcessEnvironment(env);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        compositor.start("weston", {"--backend=headless-backend.so", "--socket=tulvex-test",
                                    "--idle-time=0", "--shell=desktop-shell.so"});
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

    QTemporaryDir runtime;
    QProcessEnvironment env;
    QProcess compositor, program;
    QString trace;
};

}  // namespace

// Each window is a toplevel named by its desktop entry (so the desktop finds its icon and
// groups its windows), shows a picture, and the program keeps running.
TEST_F(Wayland, EachProgramShowsItsWindowUnderItsDesktopEntrysName) {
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
