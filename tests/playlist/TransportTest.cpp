// The current file through picks and the transport commands, on real media files: each row
// of the table brings the file into a state, gives one command and checks the state it
// leads to.
#include "PlaylistFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace playlist_test;
using testing_support::PumpFor;

enum class From { NoDevice, Playing, HaltedPartWay, HaltedAtStart, HaltedAtEnd };
enum class Command { Play, Pause, Stop, Restart, PickSame };
enum class Then { NoDeviceError, PlayingFromStart, PlayingOn, HaltedWhereItWas, HaltedAtStart };

struct Row {
    From from;
    Command command;
    Then then;
};

const Row kTable[] = {
    {From::NoDevice, Command::Play, Then::NoDeviceError},
    {From::NoDevice, Command::Pause, Then::NoDeviceError},
    {From::NoDevice, Command::Stop, Then::NoDeviceError},
    {From::NoDevice, Command::Restart, Then::NoDeviceError},
    {From::Playing, Command::Pause, Then::HaltedWhereItWas},
    {From::Playing, Command::Play, Then::PlayingOn},
    {From::Playing, Command::Stop, Then::HaltedAtStart},
    {From::Playing, Command::Restart, Then::HaltedAtStart},
    {From::Playing, Command::PickSame, Then::PlayingFromStart},
    {From::HaltedPartWay, Command::Play, Then::PlayingOn},
    {From::HaltedPartWay, Command::Pause, Then::HaltedWhereItWas},
    {From::HaltedPartWay, Command::Stop, Then::HaltedAtStart},
    {From::HaltedPartWay, Command::PickSame, Then::PlayingFromStart},
    {From::HaltedAtStart, Command::Pause, Then::HaltedWhereItWas},
    {From::HaltedAtStart, Command::Play, Then::PlayingFromStart},
    {From::HaltedAtEnd, Command::Play, Then::PlayingFromStart},
    {From::HaltedAtEnd, Command::Pause, Then::HaltedWhereItWas},
    {From::HaltedAtEnd, Command::Restart, Then::HaltedAtStart},
};

const char* Name(From f) {
    static const char* names[] = {"no device", "playing", "halted part-way", "halted at start",
                                  "halted at end"};
    return names[int(f)];
}
const char* Name(Command c) {
    static const char* names[] = {"Play", "Pause", "Stop", "Restart Utworu", "pick"};
    return names[int(c)];
}

// Far enough into the 2 s fixtures that a restart is plain, and far from their end.
constexpr qint64 kPartWay = 600;
// Play returns at once; a position read right after it lies this close to where it started.
constexpr qint64 kPrompt = 300;

class Transport : public PlaylistTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PlaylistTest::SetUp();
        AddFixture(GetParam());
        Add(missing.filePath("gone.wav"));
    }

    void Bring(From from) {
        switch (from) {
            case From::NoDevice:
                ASSERT_TRUE(PickFailing(1).seen);
                ASSERT_FALSE(Player()->DeviceOpen());
                return;
            case From::Playing:
                Pick(0);
                ASSERT_TRUE(PlaysPast(kPartWay));
                return;
            case From::HaltedPartWay:
                Bring(From::Playing);
                Press(form->Button2);
                ASSERT_FALSE(IsPlaying());
                return;
            case From::HaltedAtStart:
                Pick(0);
                Press(form->Button4);
                ASSERT_EQ(Position(), 0);
                return;
            case From::HaltedAtEnd:
                Pick(0);
                ASSERT_TRUE(WaitFor([&] { return !IsPlaying(); }, 10000));
                ASSERT_EQ(Player()->Position(), Player()->Length());
                return;
        }
    }

    void Give(Command command) {
        switch (command) {
            case Command::Play:
                return Press(form->Button1);
            case Command::Pause:
                return Press(form->Button2);
            case Command::Stop:
                return Press(form->Button4);
            case Command::Restart:
                return Choose(form->RestartUtworu1);
            case Command::PickSame:
                return Pick(0);
        }
    }

    QTemporaryDir missing;
};

TEST_P(Transport, EachCommandLeadsFromEachStateWhereItShould) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(std::string(Name(row.from)) + ", then " + Name(row.command));
        Bring(row.from);
        if (HasFatalFailure()) return;
        const bool open = Player()->DeviceOpen();
        const qint64 before = open ? Position() : -1;
        const auto device = Player()->DeviceID();
        BoxSeen box;
        if (row.then == Then::NoDeviceError) testing_support::AnswerNextBox(box);
        Give(row.command);

        switch (row.then) {
            case Then::NoDeviceError:
                EXPECT_TRUE(box.seen);
                EXPECT_EQ(box.text, "No MCI device open.");
                EXPECT_EQ(box.title, Application->Title());
                EXPECT_EQ(box.icon, QMessageBox::Critical);
                EXPECT_FALSE(Player()->DeviceOpen());
                break;
            case Then::PlayingFromStart:
                EXPECT_TRUE(IsPlaying());
                EXPECT_LT(Position(), kPrompt);
                if (row.command == Command::PickSame) {
                    EXPECT_NE(Player()->DeviceID(), device);
                }
                EXPECT_TRUE(PlaysPast(Position())) << "it does not move on";
                break;
            case Then::PlayingOn: {
                EXPECT_TRUE(IsPlaying());
                const qint64 now = Position();
                EXPECT_GE(now, before) << "it went back";
                EXPECT_LT(now, before + kPrompt) << "it jumped ahead";
                EXPECT_TRUE(PlaysPast(now)) << "it does not move on";
                break;
            }
            case Then::HaltedWhereItWas: {
                EXPECT_FALSE(IsPlaying());
                const qint64 halted = Position();
                // A playing file moves on until the command reaches it; a halted one not at all.
                if (row.from == From::Playing) {
                    EXPECT_GE(halted, before);
                    EXPECT_LT(halted, before + kPrompt);
                } else {
                    EXPECT_EQ(halted, before);
                }
                PumpFor(300);
                EXPECT_EQ(Position(), halted) << "it moved while halted";
                break;
            }
            case Then::HaltedAtStart:
                EXPECT_FALSE(IsPlaying());
                EXPECT_EQ(Position(), 0);
                PumpFor(300);
                EXPECT_EQ(Position(), 0) << "it moved while halted";
                break;
        }
        if (Player()->DeviceOpen()) Player()->Stop();
    }
}

// The three types the dialog offers.
INSTANTIATE_TEST_SUITE_P(Types, Transport, testing::Values("tone.wav", "tone.mp3", "song.mid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

using BeforeAnyPick = PlaylistTest;

TEST_F(BeforeAnyPick, EveryTransportCommandReportsThatNoDeviceIsOpen) {
    AddFixture("tone.wav");
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Play", [&] { Press(form->Button1); }},
        {"Pause", [&] { Press(form->Button2); }},
        {"Stop", [&] { Press(form->Button4); }},
        {"Restart Utworu", [&] { Choose(form->RestartUtworu1); }},
    };
    for (const auto& [name, give] : commands) {
        BoxSeen box;
        testing_support::AnswerNextBox(box);
        give();
        EXPECT_EQ(box.text, "No MCI device open.") << name;
        EXPECT_EQ(box.title, Application->Title()) << name;
        EXPECT_EQ(box.icon, QMessageBox::Critical) << name;
        EXPECT_EQ(box.buttons, QMessageBox::Ok) << name;
        EXPECT_FALSE(Player()->DeviceOpen()) << name;
        // The window carries on: the next command is taken.
        EXPECT_TRUE(form->Window()->isEnabled()) << name;
    }
    EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
}

}  // namespace
