// A user's road through the real playlist player on the test display: two files added
// through the real dialog, the second picked and heard on the sound server's null sink,
// paused, played again, and the program ended from its menu while the file plays.
#include "SinkRecording.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace x11;
using testing_support::Fixture;
using testing_support::kHeardDb;
using testing_support::SinkRecording;
using testing_support::WaitFor;

namespace {

class PlaylistUser : public testing::Test {
protected:
    void SetUp() override {
        program = StartProgram("Zolap");
        window = WindowOf(*program);
        ASSERT_NE(window, 0u) << "no window";
        Focus(window);
        // The client area, 241 high, lies under the menu bar.
        menuBar = WindowRect(window).height() - 241;
    }
    void TearDown() override {
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished();
        }
    }

    // A click at a point of the client area.
    void Click(int x, int y) {
        Tool("xdotool", {"mousemove", "--window", QString::number(window), QString::number(x),
                         QString::number(menuBar + y), "click", "1"});
    }
    void ClickPlay() { Click(176 + 24, 0 + 8); }
    void ClickPause() { Click(176 + 24, 24 + 8); }
    void ClickAdd() { Click(192 + 16, 128 + 8); }
    void ClickRow(int row) { Click(20, 128 + row * 13 + 6); }

    void AddThroughDialog(const std::function<void()>& open, const QString& path) {
        x11::ChooseFile(window, open, path);
    }

    // Records `seconds` of the sink and returns its loudest RMS level, leaving out the first
    // half second, in which the server may still play what it held before.
    double Listen(const QString& name, double seconds) {
        SinkRecording recording(dir.filePath(name), seconds);
        EXPECT_TRUE(recording.Started());
        EXPECT_TRUE(recording.Finish());
        const double db = recording.RmsPeakDb(0.5);
        if (db == -200 || db > kHeardDb) last = recording.Stats(0.5);
        return db;
    }
    void Screenshot(const QString& name) { Tool("import", {"-window", "root", name}); }

    std::unique_ptr<QProcess> program;
    unsigned long window = 0;
    int menuBar = 0;
    QTemporaryDir dir;
    QString last;  // the statistics of the last recording, for a failure's message
};

TEST_F(PlaylistUser, AddsTwoFilesPlaysTheSecondPausesPlaysOnAndExitsWhilePlaying) {
    const QString song = QString::fromStdString(Fixture("song.mid"));
    const QString tune = QString::fromStdString(Fixture("long.mp3"));
    AddThroughDialog([&] { Keys({"alt+m", "d"}); }, song);
    AddThroughDialog([&] { ClickAdd(); }, tune);
    // Nothing plays before a pick.
    EXPECT_LT(Listen("before.wav", 1.5), kHeardDb) << last.toStdString();

    ClickRow(1);
    const double playing = Listen("playing.wav", 2.5);
    if (playing <= kHeardDb) Screenshot("playlist-silent.png");
    EXPECT_GT(playing, kHeardDb) << "the pick was not heard (screen in playlist-silent.png)\n"
                                 << last.toStdString();
    // The second entry's tone is at half scale, about -9 dB; the first entry's piano plays
    // near -38 dB.
    EXPECT_GT(playing, -20.0) << "what played is not the second entry";

    ClickPause();
    EXPECT_LT(Listen("paused.wav", 2), kHeardDb) << "heard while paused\n" << last.toStdString();

    ClickPlay();
    EXPECT_GT(Listen("again.wav", 2), kHeardDb) << "Play was not heard\n" << last.toStdString();

    // "Wyjscie" in "Plik" ends the program, and the sound with it.
    Focus(window);
    Keys({"alt+p", "w"});
    ASSERT_TRUE(program->waitForFinished(10000)) << "still running after Wyjscie";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_LT(Listen("after.wav", 1.5), kHeardDb) << "heard after the exit\n" << last.toStdString();
}

}  // namespace
