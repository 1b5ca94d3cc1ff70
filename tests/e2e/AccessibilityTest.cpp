// The bar as assistive technology meets it: the real player on the test display with the
// accessibility bus of a desktop session, read and pressed over AT-SPI by a client of its
// own (Debian's pyatspi), as a screen reader would.
#include "PrivateBus.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>

using namespace x11;
using testing_support::Fixture;
using testing_support::WaitFor;

namespace {

class Accessibility : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.Started()) << "dbus-daemon did not start";
        env = bus.Environment();
        launcher.setProcessEnvironment(env);
        launcher.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        ASSERT_TRUE(launcher.waitForStarted()) << "at-spi2-core is not installed";
        ASSERT_TRUE(WaitFor([&] { return bus.HasName("org.a11y.Bus"); })) << "no a11y bus";
        // What a screen reader says as it starts; the programs turn their bridge on for it.
        QProcess set;
        set.setProcessEnvironment(env);
        set.start("gdbus", {"call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                            "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                            "org.a11y.Status", "ScreenReaderEnabled", "<true>"});
        ASSERT_TRUE(set.waitForFinished(10000) && set.exitCode() == 0);
    }
    void TearDown() override {
        for (QProcess* p : {program.get(), &launcher}) {
            if (!p || p->state() == QProcess::NotRunning) continue;
            p->terminate();  // the launcher takes its bus's daemon with it
            if (!p->waitForFinished(5000)) p->kill(), p->waitForFinished();
        }
    }
    // What the client printed: one block a state of the bar.
    QStringList Bar(const QStringList& presses) {
        QProcess client;
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start("/usr/bin/python3",
                     QStringList{QString(TULVEX_SOURCE_DIR "/tests/e2e/atspi-bar.py"), "TulvexMP"} +
                         presses);
        EXPECT_TRUE(client.waitForFinished(60000));
        EXPECT_EQ(client.exitCode(), 0);
        QStringList blocks = QString::fromUtf8(client.readAllStandardOutput()).split("--\n");
        blocks.removeAll(QString());
        return blocks;
    }

    PrivateBus bus;
    QProcessEnvironment env;
    QProcess launcher;
    std::unique_ptr<QProcess> program;
};

}  // namespace

// Every button can be read and has the press action; a press acts as a click: refused on a
// button shown disabled, and on Play it plays the real file (Play greys, Pause and Stop come).
TEST_F(Accessibility, AScreenReaderReadsAndPressesTheBar) {
    program = std::make_unique<QProcess>();
    QProcessEnvironment programEnv = env;
    programEnv.insert("QT_QPA_PLATFORM", "xcb");
    program->setProcessEnvironment(programEnv);
    const char* bin = std::getenv("TULVEX_BIN");
    program->start(QString::fromLocal8Bit(bin ? bin : "bin") + "/TulvexMP", {});
    ASSERT_TRUE(program->waitForStarted());
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    ChooseFile(
        window,
        [] {
            Keys({"alt+p", "o"});
        },
        QString::fromStdString(Fixture("tone.wav")));

    const QString opened =
        "Play enabled Press\nPause disabled Press\nStop disabled Press\nNext enabled Press\n"
        "Previous enabled Press\nStep disabled Press\nBack disabled Press\n";
    const QString playing =
        "Play disabled Press\nPause enabled Press\nStop enabled Press\nNext enabled Press\n"
        "Previous enabled Press\nStep disabled Press\nBack disabled Press\n";
    const QStringList bars = Bar({"Pause", "Play"});
    ASSERT_EQ(bars.size(), 3) << bars.join("--\n").toStdString();
    EXPECT_EQ(bars[0], opened);
    EXPECT_EQ(bars[1], opened) << "a press on a disabled button acted";
    EXPECT_EQ(bars[2], playing) << "the press on Play did not play";
}
