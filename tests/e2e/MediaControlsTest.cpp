// The desktop's media controls drive the real programs over a session bus of the test's
// own, with gdbus as the desktop's side: each command, the properties and their change
// signals, a command whose control is disabled, and a session with no bus at all.
#include "PlayerScreen.h"
#include "PrivateBus.h"
#include "SinkListener.h"
#include "TestSink.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

using namespace x11;
using testing_support::Fixture;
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
    EXPECT_EQ(Can("Pause"), "<false>");
    ASSERT_TRUE(PlayLooksEnabled(window));

    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    Command("Play");
    EXPECT_TRUE(
        Changed({"'PlaybackStatus': <'Playing'>", "'CanPlay': <false>", "'CanPause': <true>"}))
        << bus.Signals().toStdString();
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); })) << "Play was not heard";
    EXPECT_TRUE(WaitFor([&] { return !PlayLooksEnabled(window); })) << "the bar did not follow";
    EXPECT_TRUE(Moves());

    Command("Pause");
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Paused'>", "'CanPlay': <true>"}));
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
    EXPECT_TRUE(Changed({"'PlaybackStatus': <'Stopped'>", "'CanPause': <false>"}));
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
    EXPECT_FALSE(NewWindows(before).isEmpty()) << "no error box";
    EXPECT_EQ(Status(), "<'Stopped'>");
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
