// What the playlist player sends to the speakers: the test sound server's null sink,
// listened to at its monitor.
#include "PlaylistFixture.h"
#include "SinkListener.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace playlist_test;
using testing_support::PumpFor;

std::string Monitor() {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    return sink ? std::string(sink) + ".monitor" : std::string();
}

// A quarter of full scale: the fixtures' tone is at half, silence far below.
constexpr int kLoud = 8192;
// What the sound server holds in its buffer drains within this.
constexpr int kDrainMs = 400;

class PlaylistSound : public PlaylistTest {
protected:
    void SetUp() override {
        if (Monitor().empty()) GTEST_SKIP() << "needs the test sound server (scripts/test-env.sh)";
        PlaylistTest::SetUp();
        listener = std::make_unique<SinkListener>(Monitor(), kLoud);
        ASSERT_TRUE(WaitFor([&] { return listener->Started(); }));
    }
    bool Silent() {
        PumpFor(kDrainMs);
        listener->Reset();
        PumpFor(500);
        return !listener->HeardSound();
    }
    std::unique_ptr<SinkListener> listener;
};

TEST_F(PlaylistSound, PauseFallsSilentAndPlayIsHeardAgain) {
    AddFixture("long.mp3");
    Pick(0);
    ASSERT_TRUE(WaitFor([&] { return listener->HeardSound(); }));
    Press(form->Button2);
    EXPECT_TRUE(Silent()) << "still heard after Pause";
    listener->Reset();
    Press(form->Button1);
    EXPECT_TRUE(WaitFor([&] { return listener->HeardSound(); })) << "nothing after Play";
    Choose(form->RestartUtworu1);
    EXPECT_TRUE(Silent()) << "still heard after Restart Utworu";
}

// The window owns the player, and the player its device: freeing the window ends the sound.
TEST_F(PlaylistSound, FreeingTheWindowEndsTheSound) {
    AddFixture("long.mp3");
    Pick(0);
    ASSERT_TRUE(WaitFor([&] { return listener->HeardSound(); }));
    delete form;
    form = nullptr;
    EXPECT_TRUE(Silent()) << "still heard after the window was freed";
}

int Count(const char* folder) {
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Every pick opens a device and closes the one before. Past the first picks, which fill
// the media framework's caches and thread pools, further picks take nothing for good: a
// device kept alive would hold its file and its sound stream open.
// Off until the media layer's bus handler releases the messages it drops: until then each
// pick keeps its pipeline alive, two open files a pick.
TEST_F(PlaylistSound, DISABLED_HundredsOfPicksGiveBackWhatEachTook) {
    AddFixture("tone.wav");
    AddFixture("tone.mp3");
    int pick = 0;
    auto picks = [&](int count) {
        for (int i = 0; i < count; ++i, ++pick) {
            Pick(pick % 2);
            ASSERT_TRUE(IsPlaying()) << "pick " << pick;
        }
        Press(form->Button2);
    };
    picks(50);
    const int threads = Count("/proc/self/task"), files = Count("/proc/self/fd");
    picks(250);
    ASSERT_TRUE(WaitFor([&] {
        return Count("/proc/self/task") <= threads + 2 && Count("/proc/self/fd") <= files + 2;
    })) << "threads "
        << threads << " -> " << Count("/proc/self/task") << ", open files " << files << " -> "
        << Count("/proc/self/fd");
}

}  // namespace
