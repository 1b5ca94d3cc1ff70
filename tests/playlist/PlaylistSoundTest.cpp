// What the playlist player sends to the speakers: the test sound server's null sink,
// listened to at its monitor.
#include "PlaylistFixture.h"
#include "ProcessUsage.h"
#include "SinkListener.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Every pick opens a device and closes the one before. Past the first picks, which fill
// the media framework's caches and thread pools, further picks take nothing for good: a
// device kept alive would hold its file and its sound stream open. A long soak asks for more
// (TULVEX_SOAK_PICKS=2000; see the README's "Long use").
TEST_F(PlaylistSound, HundredsOfPicksGiveBackWhatEachTook) {
    AddFixture("tone.wav");
    AddFixture("tone.mp3");
    AddFixture("song.mid");
    int pick = 0;
    auto picks = [&](int count) {
        for (int i = 0; i < count; ++i, ++pick) {
            Pick(pick % 3);
            ASSERT_TRUE(IsPlaying()) << "pick " << pick;
        }
        Press(form->Button2);
    };
    picks(50);
    using testing_support::ProcessUsage;
    const ProcessUsage start = ProcessUsage::Now();
    const int count = testing_support::SoakCount("TULVEX_SOAK_PICKS", 250, 100);
    ASSERT_NO_FATAL_FAILURE(picks(count));
    ProcessUsage end;
    const bool settled = ProcessUsage::SettlesAt(start, end);
    std::printf("picks over %d: %s -> %s\n", count, start.Figures().c_str(), end.Figures().c_str());
    EXPECT_TRUE(settled) << start.Figures() << " -> " << end.Figures();
    // A device kept per pick costs from half a megabyte (a WAV) to eighteen (the synthesiser).
    if (!testing_support::kSanitized) {
        EXPECT_LE(end.rssKb - start.rssKb, 16 * 1024);
    }
}

}  // namespace
