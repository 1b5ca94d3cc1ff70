// The desktop's media controls drive the real programs over a session bus of the test's
// own, with gdbus and playerctl as the desktop's side: each command, the properties and their
// change signals, a command whose control is disabled, a modal box, a flood of commands, and
// a session with no bus at all.
#include "PlayerScreen.h"
#include "PrivateBus.h"
#include "ProcessUsage.h"
#include "SinkListener.h"
#include "TestSink.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace x11;
using testing_support::Fixture;
using testing_support::kSanitized;
using testing_support::PumpFor;
using testing_support::WaitFor;

namespace {

const QString kPlayer = "org.mpris.MediaPlayer2.Player";
const QString kRoot = "org.mpris.MediaPlayer2";

std::unique_ptr<QProcess> Start(const QString& name, QProcessEnvironment env) {
    auto process = std::make_unique<QProcess>();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const char* bin = std::getenv("TULVEX_BIN");
    process->start(QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name, {});
    process->waitForStarted();
    return process;
}

void ChooseFile(unsigned long window, const QStringList& keys, const QString& path) {
    x11::ChooseFile(
        window, [&] { Keys(keys); }, path);
}

// The Name= of a shipped menu entry (desktop/ID.desktop), which the bus's Identity must match.
QString MenuName(const QString& id) {
    QFile file(QString::fromLocal8Bit(std::getenv("TULVEX_SOURCE")) + "/desktop/" + id +
               ".desktop");
    if (!file.open(QIODevice::ReadOnly)) return "no " + file.fileName();
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.startsWith("Name=")) return line.mid(5);
    return {};
}

// The number in a property as gdbus prints it ("<int64 1500000>").
qint64 Number(const QString& value) {
    return QRegularExpression(R"((-?\d+)>)").match(value).captured(1).toLongLong();
}

// A program with the bus as its session's, its window mapped and its name published.
class WithBus : public testing::Test {
protected:
    void StartOnBus(const QString& program, const QString& title) {
        ASSERT_TRUE(bus.Started()) << "dbus-daemon did not start";
        name = "org.mpris.MediaPlayer2." + program;
        process = Start(program, bus.Environment());
        window = title.isEmpty() ? WindowOf(*process) : FindWindow(title);
        ASSERT_NE(window, 0u) << "no window";
        ASSERT_TRUE(WaitFor([&] { return bus.HasName(name); })) << "no " << name.toStdString();
        bus.Monitor(name);
        Focus(window);
    }
    void TearDown() override {
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    // A command, then a property read: the bus answers the command first and runs it from
    // the program's event loop, so the read that follows comes after it.
    void Command(const QString& method) {
        ASSERT_EQ(bus.Call(name, kPlayer + "." + method), "()") << method.toStdString();
    }
    QString Status() { return bus.Get(name, kPlayer, "PlaybackStatus"); }
    QString Metadata() { return bus.Get(name, kPlayer, "Metadata"); }
    qint64 Position() { return Number(bus.Get(name, kPlayer, "Position")); }
    QString Can(const char* what) { return bus.Get(name, kPlayer, QString("Can") + what); }
    bool Moves() {
        const qint64 before = Position();
        return WaitFor([&] { return Position() > before + 100000; }, 3000);
    }
    bool Holds() {
        const qint64 before = Position();
        PumpFor(400);
        return Position() == before;
    }
    bool Changed(const QStringList& texts) {
        return bus.WaitForSignal(QStringList{"PropertiesChanged", kPlayer} + texts);
    }

    PrivateBus bus;
    QString name;
    std::unique_ptr<QProcess> process;
    unsigned long window = 0;
};

using PlayerControls = WithBus;
using PlaylistControls = WithBus;

}  // namespace

// With no file open every control is disabled: the commands do nothing, not even the error
// a press of a button without a device would raise.
TEST_F(PlayerControls, SaysWhoItIsAndDoesNothingWithNoFileOpen) {
    StartOnBus("TulvexMP", "Tulvex Multimedia Player");
    EXPECT_EQ(bus.Get(name, kRoot, "Identity"), "<'" + MenuName("org.tulvex.TulvexMP") + "'>");
    EXPECT_EQ(bus.Get(name, kRoot, "DesktopEntry"), "<'org.tulvex.TulvexMP'>");
    EXPECT_EQ(bus.Get(name, kRoot, "CanRaise"), "<true>");
    EXPECT_EQ(Metadata(),
              "<{'mpris:trackid': <objectpath "
              "'/org/mpris/MediaPlayer2/TrackList/NoTrack'>}>");
    for (const char* can : {"Play", "Pause", "GoNext", "GoPrevious", "Seek"})
        EXPECT_EQ(Can(can), "<false>") << can;
    EXPECT_EQ(Can("Control"), "<true>");

    const QStringList before = ViewableWindows();
    for (const char* method : {"Play", "PlayPause", "Pause", "Stop", "Next", "Previous"})
        Command(method);
    EXPECT_EQ(Status(), "<'Stopped'>");
    PumpFor(500);
    EXPECT_EQ(ViewableWindows(), before) << "a window appeared: " << bus.Signals().toStdString();
}

// Each command is a press of the bar's button: the device plays, pauses and moves, the bar's
// enabled set follows, and every change of state is signalled.
TEST_F(PlayerControls, EachCommandPressesTheBarsButtonAndTheStateFollows) {
    StartOnBus("TulvexMP", "Tulvex Multimedia Player");
    ChooseFile(window, {"alt+p", "o"}, QString::fromStdString(Fixture("titled.mp3")));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Changed({"'CanPlay': <true>", "'Kurant'"})) << bus.Signals().toStdString();
    const QString metadata = Metadata();
    EXPECT_TRUE(metadata.contains("'xesam:title': <'Kurant'>")) << metadata.toStdString();
    EXPECT_TRUE(metadata.contains("'mpris:trackid': <objectpath '/org/tulvex/track/"));
    EXPECT_NEAR(Number(metadata.section("mpris:length", 1)), 60000000, 100000);
    EXPECT_EQ(Can("Pause"), "<true>");  // what the player could do, not the button now
    ASSERT_TRUE(PlayLooksEnabled(window));

    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    Command("Play");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>"})) << bus.Signals().toStdString();
    EXPECT_EQ(Can("Play"), "<true>");
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); })) << "Play was not heard";
    EXPECT_TRUE(WaitFor([&] { return !PlayLooksEnabled(window); })) << "the bar did not follow";
    EXPECT_TRUE(Moves());

    Command("Pause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Paused'>"}));
    EXPECT_TRUE(Holds());
    EXPECT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }));
    Command("Pause");  // a second Pause does not resume, as the bar's button would
    EXPECT_EQ(Status(), "<'Paused'>");

    Command("PlayPause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>"}));
    EXPECT_TRUE(Moves());
    Command("PlayPause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Paused'>"}));
    EXPECT_TRUE(Holds());

    Command("Next");  // to the end
    EXPECT_TRUE(bus.WaitForSignal({"Player.Seeked", "int64 600"})) << bus.Signals().toStdString();
    EXPECT_GT(Position(), 59000000);
    Command("Previous");  // to the start
    EXPECT_TRUE(bus.WaitForSignal({"Player.Seeked (int64 0,)"})) << bus.Signals().toStdString();
    EXPECT_LT(Position(), 1000000);

    Command("Play");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>"}));
    Command("Stop");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Stopped'>"}));
    EXPECT_EQ(Can("Pause"), "<true>");
    EXPECT_TRUE(Holds());
    EXPECT_GT(Position(), 0);  // the bar's Stop keeps the position

    // Quit is the menu's "Wyjscie".
    ASSERT_EQ(bus.Call(name, kRoot + ".Quit"), "()");
    EXPECT_TRUE(process->waitForFinished(10000)) << "still running after Quit";
    EXPECT_EQ(process->exitCode(), 0);
}

// A second player on the same bus takes a name of its own.
TEST_F(PlayerControls, ASecondPlayerTakesANameWithItsProcessId) {
    StartOnBus("TulvexMP", "Tulvex Multimedia Player");
    auto second = Start("TulvexMP", bus.Environment());
    const QString other = name + ".instance" + QString::number(second->processId());
    EXPECT_TRUE(WaitFor([&] { return bus.HasName(other); })) << bus.Names().join(' ').toStdString();
    EXPECT_EQ(bus.Get(other, kRoot, "Identity"), "<'Tulvex Multimedia Player'>");
    second->kill();
    second->waitForFinished();
}

// Play, Pause and Stop are the window's buttons of those captions; Next and Previous move
// through the list as the arrow keys do, each move playing the entry.
TEST_F(PlaylistControls, CommandsRunTheButtonsAndMoveThroughTheList) {
    StartOnBus("Zolap", "");
    EXPECT_EQ(bus.Get(name, kRoot, "Identity"), "<'" + MenuName("org.tulvex.Zolap") + "'>");
    EXPECT_EQ(bus.Get(name, kRoot, "DesktopEntry"), "<'org.tulvex.Zolap'>");
    const QString titled = QString::fromStdString(Fixture("titled.mp3"));
    const QString tone = QString::fromStdString(Fixture("tone.wav"));
    ChooseFile(window, {"alt+m", "d"}, titled);  // "Dodaj Utwor"
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Changed({"'CanGoNext': <true>"})) << bus.Signals().toStdString();
    ChooseFile(window, {"alt+m", "d"}, tone);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Can("Play"), "<false>");
    EXPECT_EQ(Can("GoPrevious"), "<false>");

    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    Command("Next");  // nothing selected: the first entry
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>", "'Kurant'"}))
        << bus.Signals().toStdString();
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); })) << "the first entry was not heard";
    EXPECT_TRUE(Moves());

    Command("Next");
    EXPECT_TRUE(Changed({"'tone.wav'", "'CanGoNext': <false>", "'CanGoPrevious': <true>"}))
        << bus.Signals().toStdString();
    const QString last = Metadata();
    Command("Next");  // at the end of the list: nothing to move to
    EXPECT_EQ(Metadata(), last);

    Command("Previous");
    EXPECT_TRUE(Changed({"'Kurant'", "'CanGoPrevious': <false>"})) << bus.Signals().toStdString();
    EXPECT_TRUE(Moves());

    Command("Pause");  // "Pause" halts where it is
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Stopped'>"}));
    EXPECT_TRUE(Holds());
    const qint64 paused = Position();
    Command("Play");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>"}));
    EXPECT_TRUE(Moves());
    EXPECT_GE(Position(), paused);
    Command("PlayPause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Stopped'>"}));
    EXPECT_TRUE(Holds());
    Command("PlayPause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Playing'>"}));
    // Far enough from the start for the way back to be a jump.
    EXPECT_TRUE(WaitFor([&] { return Position() > 1500000; })) << Position();
    Command("Stop");  // "Stop" goes back to the start and halts there
    EXPECT_TRUE(bus.WaitForSignal({"Player.Seeked (int64 0,)"})) << bus.Signals().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Position() == 0; })) << Position();
    EXPECT_TRUE(Holds());
}

// A pick from the bus that cannot be opened shows the error box the arrow key would.
TEST_F(PlaylistControls, AnEntryThatCannotBeOpenedShowsTheErrorBox) {
    StartOnBus("Zolap", "");
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone.wav");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("tone.wav")), gone));
    ChooseFile(window, {"alt+m", "d"}, gone);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::remove(gone));
    const QStringList before = ViewableWindows();
    Command("Next");
    EXPECT_FALSE(NewDialogs(before).isEmpty()) << "no error box";
    EXPECT_EQ(Status(), "<'Stopped'>");
}

// playerctl, as a user's media keys run it: every command is taken in every state where the
// player could do it, the status follows, a command the bar would refuse now changes nothing,
// and `--follow status` hears the window's own buttons as well.
TEST_F(PlayerControls, PlayerctlRunsEveryCommandInEveryState) {
    StartOnBus("TulvexMP", "Tulvex Multimedia Player");
    QTemporaryDir dir;
    // A space and a '#': an address must carry them percent-encoded. (Letters outside ASCII,
    // which the dialog cannot be typed reliably here, are in the unit table of addresses.)
    const QString path = dir.filePath("a b#c.mp3");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("titled.mp3")), path));
    const auto ctl = [&](const QStringList& args) { return bus.Playerctl("TulvexMP", args); };
    ChooseFile(window, {"alt+p", "o"}, path);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Changed({"'Kurant'"})) << bus.Signals().toStdString();
    EXPECT_EQ(ctl({"metadata", "xesam:url"}).text.toStdString(),
              (QUrl::fromLocalFile(dir.path()).toString() + "/a%20b%23c.mp3").toStdString());
    EXPECT_EQ(ctl({"metadata", "xesam:title"}).text.toStdString(), "Kurant");

    auto follow = bus.StartPlayerctl("TulvexMP", {"--follow", "status"});
    QString followed;
    const auto heard = [&](const QString& line) {
        return WaitFor([&] {
            followed += QString::fromUtf8(follow->readAllStandardOutput());
            return followed.endsWith(line + "\n");
        });
    };
    ASSERT_TRUE(heard("Stopped")) << followed.toStdString();

    struct Step {
        const char* command;
        const char* status;  // after it
    };
    const Step steps[] = {
        {"pause", "Stopped"},  // stopped: nothing to pause, as the bar's Pause is disabled
        {"stop", "Stopped"},       {"play", "Playing"},
        {"play", "Playing"},  // playing already: plays on
        {"play-pause", "Paused"},  {"pause", "Paused"},
        {"play-pause", "Playing"}, {"stop", "Stopped"},
        {"play-pause", "Playing"}, {"pause", "Paused"},
        {"play", "Playing"},       {"stop", "Stopped"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const PrivateBus::Answer answer = ctl({step.command});
        EXPECT_TRUE(answer.ok) << answer.text.toStdString();
        EXPECT_TRUE(WaitFor([&] { return ctl({"status"}).text == step.status; }))
            << ctl({"status"}).text.toStdString() << " instead of " << step.status;
        if (QString(step.status) == "Playing") {
            EXPECT_TRUE(Moves());
        } else if (QString(step.status) == "Paused") {
            EXPECT_TRUE(Holds());
        }
    }
    EXPECT_TRUE(ctl({"next"}).ok);  // to the end
    EXPECT_TRUE(WaitFor([&] { return Position() > 59000000; })) << Position();
    EXPECT_TRUE(ctl({"previous"}).ok);  // to the start
    EXPECT_TRUE(WaitFor([&] { return Position() < 1000000; })) << Position();

    // The window's own Play, Pause and Stop (the bar at 8, 232 under the menu bar, 28 pixels
    // a button), heard through --follow as the desktop hears them.
    const int y = 232 + 16 + WindowRect(window).height() - 268;
    const auto press = [&](int button) {
        Tool("xdotool", {"mousemove", "--window", QString::number(window),
                         QString::number(8 + 28 * button + 14), QString::number(y), "click", "1"});
    };
    followed.clear();
    press(0);
    EXPECT_TRUE(heard("Playing")) << followed.toStdString();
    press(1);
    EXPECT_TRUE(heard("Paused")) << followed.toStdString();
    press(1);
    EXPECT_TRUE(heard("Playing")) << followed.toStdString();
    press(2);
    EXPECT_TRUE(heard("Stopped")) << followed.toStdString();
    follow->kill();
    follow->waitForFinished();
}

// playerctl drives the playlist through its buttons and its list.
TEST_F(PlaylistControls, PlayerctlRunsEveryCommand) {
    StartOnBus("Zolap", "");
    const auto ctl = [&](const QStringList& args) { return bus.Playerctl("Zolap", args); };
    QTemporaryDir dir;
    const QString spaced = dir.filePath("tone two.wav");  // untagged: titled by its name
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("tone.wav")), spaced));
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("titled.mp3")));
    if (HasFatalFailure()) return;
    ChooseFile(window, {"alt+m", "d"}, spaced);
    if (HasFatalFailure()) return;
    struct Step {
        const char* command;
        const char* status;  // after it
        const char* title;   // of the entry open after it
    };
    // The playlist's "Pause" halts where it is: the desktop sees it stopped.
    const Step steps[] = {
        {"next", "Playing", "Kurant"},
        {"next", "Playing", "tone two.wav"},
        {"pause", "Stopped", "tone two.wav"},
        {"play", "Playing", "tone two.wav"},
        {"play-pause", "Stopped", "tone two.wav"},
        {"play-pause", "Playing", "tone two.wav"},
        {"previous", "Playing", "Kurant"},
        {"stop", "Stopped", "Kurant"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const PrivateBus::Answer answer = ctl({step.command});
        EXPECT_TRUE(answer.ok) << answer.text.toStdString();
        EXPECT_TRUE(WaitFor([&] {
            return ctl({"status"}).text == step.status &&
                   ctl({"metadata", "xesam:title"}).text == step.title;
        })) << ctl({"status"}).text.toStdString()
            << " " << ctl({"metadata", "xesam:title"}).text.toStdString();
        if (QString(step.title) == "tone two.wav") {
            EXPECT_EQ(
                ctl({"metadata", "xesam:url"}).text.toStdString(),
                (QUrl::fromLocalFile(dir.path()).toString() + "/tone%20two.wav").toStdString());
        }
    }
}

// While the error box of an entry that cannot be opened is up, the window takes no input, and
// no command from the bus either: no second box, no entry played behind it.
TEST_F(PlaylistControls, CommandsAreRefusedWhileAnErrorBoxIsUp) {
    StartOnBus("Zolap", "");
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone.wav");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("tone.wav")), gone));
    ChooseFile(window, {"alt+m", "d"}, gone);
    if (HasFatalFailure()) return;
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("titled.mp3")));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::remove(gone));
    const QStringList before = ViewableWindows();
    const auto boxes = [&] {
        QStringList shown = ViewableWindows();
        for (const QString& id : before) shown.removeAll(id);
        return shown.size();
    };
    const auto ctl = [&](const QStringList& args) { return bus.Playerctl("Zolap", args); };
    ASSERT_TRUE(ctl({"next"}).ok);
    ASSERT_TRUE(WaitFor([&] { return boxes() > 0; })) << "no error box";
    const QString metadata = Metadata();
    for (const char* command : {"next", "previous", "play", "play-pause", "next"}) ctl({command});
    PumpFor(1500);
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(Status(), "<'Stopped'>");
    EXPECT_EQ(Metadata(), metadata);
}

// A flood of moves from the bus: the program answers its property reads throughout, runs
// only what the flood ends on, and is done soon after the last command arrived.
TEST_F(PlaylistControls, AFloodOfMovesCoalescesAndPropertyReadsAreAnswered) {
    StartOnBus("Zolap", "");
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("tone.wav")));
    if (HasFatalFailure()) return;
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("titled.mp3")));
    if (HasFatalFailure()) return;
    const auto ctl = [&](const QStringList& args) { return bus.Playerctl("Zolap", args); };
    ASSERT_TRUE(ctl({"next"}).ok);  // the first entry: from here every move has a way to go
    ASSERT_TRUE(WaitFor([&] { return Metadata().contains("'tone.wav'"); }));
    const char* asked = std::getenv("TULVEX_FLOOD");
    const int count = asked ? std::max(2, std::atoi(asked)) : 300;
    QDBusConnection flood = QDBusConnection::connectToBus(bus.Address(), "flood");
    ASSERT_TRUE(flood.isConnected());
    QElapsedTimer clock;
    clock.start();
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < count; ++i) {
        // Next, Previous, ..., and Next last: the flood ends on the second entry.
        const QString method = i % 2 == 0 || i + 1 == count ? "Next" : "Previous";
        calls.push_back(flood.asyncCall(
            QDBusMessage::createMethodCall(name, "/org/mpris/MediaPlayer2", kPlayer, method)));
    }
    const auto answered = [&] {
        return std::all_of(calls.begin(), calls.end(),
                           [](const QDBusPendingCall& c) { return c.isFinished(); });
    };
    // A desktop applet gives up on a read after 25 s; one command's open is about the most a
    // read should wait behind.
    const qint64 bound = kSanitized ? 6000 : 3000;
    qint64 longest = 0;
    const auto timed = [&](const std::function<QString()>& read) {
        QElapsedTimer took;
        took.start();
        const QString value = read();
        longest = std::max(longest, took.elapsed());
        EXPECT_FALSE(value.isEmpty()) << "a read failed after " << took.elapsed() << " ms";
        return value;
    };
    bool settled = false;
    while (!settled && clock.elapsed() < 120000) {
        const bool done = answered();  // before the reads: they may come after the last open
        const QString status = timed([&] { return Status(); });
        const QString metadata = timed([&] { return Metadata(); });
        settled = done && status == "<'Playing'>" && metadata.contains("'Kurant'");
        PumpFor(10);
    }
    const qint64 total = clock.elapsed();
    EXPECT_TRUE(settled) << "not on the second entry and playing after " << total << " ms";
    std::printf("flood of %d: settled after %lld ms, longest property read %lld ms\n", count,
                static_cast<long long>(total), static_cast<long long>(longest));
    EXPECT_LT(longest, bound);
    // Done soon after the last command arrived: one open, not one for each command.
    EXPECT_LT(total, 4 * bound);
    QDBusConnection::disconnectFromBus("flood");
}

// The volume line of the sound server's stream that `pid` plays, as pactl prints it
// ("front-left: 52016 /  79% / -6.02 dB, ..."); empty while it plays none.
QString StreamVolume(qint64 pid) {
    const QString inputs = Tool("pactl", {"list", "sink-inputs"});
    for (const QString& input : inputs.split("Sink Input #")) {
        if (!input.contains(QString("application.process.id = \"%1\"").arg(pid))) continue;
        for (const QString& line : input.split('\n'))
            if (line.trimmed().startsWith("Volume:")) return line.trimmed();
    }
    return {};
}

// The desktop sets the player's volume: the sound server's stream plays at that level, the
// level holds across the opens of the list's picks, a level below 0 is silence, and every
// change is signalled.
TEST_F(PlaylistControls, TheDesktopSetsTheVolumeOfTheStreamAcrossOpens) {
    StartOnBus("Zolap", "");
    const auto ctl = [&](const QStringList& args) { return bus.Playerctl("Zolap", args); };
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("titled.mp3")));
    if (HasFatalFailure()) return;
    ChooseFile(window, {"alt+m", "d"}, QString::fromStdString(Fixture("tone.wav")));
    if (HasFatalFailure()) return;
    EXPECT_EQ(ctl({"volume"}).text.toStdString(), "1.000000");
    const PrivateBus::Answer set = ctl({"volume", "0.5"});  // before anything is open
    ASSERT_TRUE(set.ok) << set.text.toStdString();
    EXPECT_TRUE(Changed({"'Volume': <0.5>"})) << bus.Signals().toStdString();
    const auto streamAt = [&](const char* level) {
        return WaitFor([&] { return StreamVolume(process->processId()).contains(level); });
    };
    struct Step {
        const char* command;  // a pick or a level
        const char* reads;    // the Volume property after it
        const char* stream;   // in the stream's volume line
    };
    const Step steps[] = {
        {"next", "0.500000", "-6.02 dB"},  // the first pick opens at the level set
        {"0.25", "0.250000", "-12.04 dB"},
        {"next", "0.250000", "-12.04 dB"},  // a new stream for the next pick, at that level
        {"-1", "0.000000", "-inf dB"},
        {"1", "1.000000", "0.00 dB"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const PrivateBus::Answer answer =
            QString(step.command) == "next" ? ctl({"next"}) : ctl({"volume", "--", step.command});
        EXPECT_TRUE(answer.ok) << answer.text.toStdString();
        EXPECT_TRUE(WaitFor([&] { return ctl({"volume"}).text == step.reads; }))
            << ctl({"volume"}).text.toStdString();
        EXPECT_TRUE(streamAt(step.stream)) << StreamVolume(process->processId()).toStdString();
    }
}

// Without a session bus both programs start as ever and the player plays.
TEST(NoBus, BothProgramsStartAndThePlayerPlays) {
    QTemporaryDir runtime;  // a runtime folder without the user's bus socket
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    auto playlist = Start("Zolap", env);
    EXPECT_NE(WindowOf(*playlist), 0u) << "the playlist player mapped no window";
    playlist->kill();
    playlist->waitForFinished();

    auto player = Start("TulvexMP", env);
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    ChooseFile(window, {"alt+p", "o"}, QString::fromStdString(Fixture("tone.wav")));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }, 10000)) << "did not open";
    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    EXPECT_TRUE(PressSpaceOnTheBar(window));
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); })) << "not heard";
    player->kill();
    player->waitForFinished();
}
