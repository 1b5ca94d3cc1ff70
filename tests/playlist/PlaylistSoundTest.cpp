// What the playlist player sends to the speakers: the test sound server's null sink,
// listened to at its monitor.
#include "PlaylistFixture.h"
#include "ProcessUsage.h"
#include "SinkListener.h"
#include "TestSink.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace playlist_test;
using testing_support::PumpFor;

// Resident memory is compared over hundreds of picks below (see OneAllocatorArena).
[[maybe_unused]] const bool kOneArena = testing_support::OneAllocatorArena();

// A quarter of full scale: the fixtures' tone is at half, silence far below.
constexpr int kLoud = 8192;

class PlaylistSound : public PlaylistTest {
protected:
    void SetUp() override {
        const std::string monitor = testing_support::TestSinkMonitor();
        ASSERT_FALSE(monitor.empty());
        PlaylistTest::SetUp();
        listener = std::make_unique<SinkListener>(monitor, kLoud);
        ASSERT_TRUE(WaitFor([&] { return listener->Started(); }));
    }
    // What the sound server held in its buffer drains first; sound that goes on never
    // leaves a tenth of a second quiet.
    bool Silent() {
        if (!WaitFor([&] { return listener->QuietFor(100); }, 3000)) return false;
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

// Every pick opens a device and closes the one before. Past the first picks, which fill
// the media framework's caches and thread pools, further picks take nothing for good: a
// device kept alive would hold its file and its sound stream open, and take from half a
// megabyte (a WAV) to eighteen (the synthesiser) of memory. A long soak asks for more
// (TULVEX_SOAK_PICKS=2000; see the README's "Long use").
constexpr double kRssKbPerPick = 64;

TEST_F(PlaylistSound, HundredsOfPicksGiveBackWhatEachTook) {
    AddFixture("tone.wav");
    AddFixture("tone.mp3");
    AddFixture("song.mid");
    auto picks = [&](int first, int count) {
        for (int pick = first; pick < first + count; ++pick) {
            Pick(pick % 3);
            ASSERT_TRUE(IsPlaying()) << "pick " << pick;
        }
        Press(form->Button2);
    };
    ASSERT_NO_FATAL_FAILURE(picks(0, 50));
    using namespace testing_support;
    const SoakFigures soak = Soak(SoakCount("TULVEX_SOAK_PICKS", 250, 100), "pick", picks);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("picks: %s\n", soak.Figures().c_str());
    EXPECT_TRUE(soak.settled) << soak.Figures();
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), kRssKbPerPick) << soak.Figures();
    }
}

}  // namespace
