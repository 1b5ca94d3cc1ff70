// Hundreds of files opened, played briefly and closed in one process: whatever a device
// took (pipeline, bus, sinks and their sound-server streams, the video window, threads)
// must be given back when it closes, or a playlist player runs out of descriptors.
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "mediaplayer/MediaPlayer.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace {

using testing_support::Fixture;
using testing_support::kSanitized;
using testing_support::Soak;
using testing_support::SoakCount;
using testing_support::SoakFigures;
using testing_support::WaitFor;

// Resident memory is compared over hundreds of opens below (see OneAllocatorArena).
[[maybe_unused]] const bool kOneArena = testing_support::OneAllocatorArena();

// The three ways a device ends: Close, the open of the next file, the component's end.
enum class Ending { Close, NextOpen, Destroy };

struct Kind {
    const char* file;
    bool damaged;  // fails while its pipeline is being built
};

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.file;
}

class Resources : public ::testing::TestWithParam<Kind> {
protected:
    // Opens, plays until the position moves, and ends the device one of the three ways. A
    // damaged file fails in the middle of building its pipeline instead.
    void Cycle(int i) {
        if (!player) player = std::make_unique<TMediaPlayer>(nullptr);
        player->SetFileName(QString::fromStdString(Fixture(GetParam().file)));
        if (GetParam().damaged) {
            EXPECT_THROW(player->Open(), EMCIDeviceError) << "open " << i;
            return;
        }
        player->Open();
        player->Play();
        ASSERT_EQ(player->Error(), mci::kOk) << "open " << i;
        ASSERT_TRUE(WaitFor([&] { return player->Position() > 0; }, 10000)) << "open " << i;
        switch (Ending(i % 3)) {
            case Ending::Close:
                player->Close();
                EXPECT_FALSE(player->DeviceOpen());
                break;
            case Ending::NextOpen:
                break;
            case Ending::Destroy:
                player.reset();
                break;
        }
    }

    std::unique_ptr<TMediaPlayer> player;
};

// Opens per file type: several hundred, well inside a test's time; the sanitizers find memory
// errors in a hundred as well as in hundreds, each costing them several times as much. A long
// soak asks for more (TULVEX_SOAK_OPENS=2000; see the README's "Long use").
int Opens() {
    return SoakCount("TULVEX_SOAK_OPENS", 240, 100);
}
constexpr int kWarmUp = 6;
// What an open may add to resident memory for good, past the first half of the soak: a
// device that is not given back costs from half a megabyte (a WAV) to eighteen (a MIDI
// file's synthesiser and soundfont).
constexpr double kRssKbPerOpen = 64;

TEST_P(Resources, ClosedDevicesGiveEverythingBack) {
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(Cycle(i));
    player.reset();

    const SoakFigures soak = Soak(Opens(), "open", [&](int first, int n) {
        for (int i = first; i < first + n; ++i) ASSERT_NO_FATAL_FAILURE(Cycle(i));
        player.reset();
    });
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s: %s\n", GetParam().file, soak.Figures().c_str());
    EXPECT_TRUE(soak.settled) << soak.Figures();
    EXPECT_LE(soak.end.fds, soak.start.fds);
    EXPECT_LE(soak.end.threads, soak.start.threads);
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), kRssKbPerOpen) << soak.Figures();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Resources,
                         ::testing::Values(Kind{"tone.wav", false}, Kind{"tone.mp3", false},
                                           Kind{"song.mid", false}, Kind{"video.avi", false},
                                           Kind{"text.mp3", true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name) c = std::isalnum(c) ? c : '_';
                             return name;
                         });

// The files a user opens one after another, of every kind in turn: each open, Play until the
// position moves, Stop and Close, as the "Plik" > "Otworz" road takes them. A long soak asks
// for more (TULVEX_SOAK_OPENS=2000).
TEST(MixedResources, OpenPlayStopCloseOverEveryKindGivesEverythingBack) {
    const char* const files[] = {"tone.wav", "tone.mp3", "song.mid", "video.avi"};
    TMediaPlayer player(nullptr);
    auto cycle = [&](int i) {
        player.SetFileName(QString::fromStdString(Fixture(files[i % std::size(files)])));
        player.Open();
        player.Play();
        ASSERT_EQ(player.Error(), mci::kOk) << "cycle " << i;
        ASSERT_TRUE(WaitFor([&] { return player.Position() > 0; }, 10000)) << "cycle " << i;
        player.Stop();
        ASSERT_EQ(player.Mode(), mci::Mode::Stopped) << "cycle " << i;
        player.Close();
        ASSERT_FALSE(player.DeviceOpen()) << "cycle " << i;
    };
    for (int i = 0; i < 6 * int(std::size(files)); ++i) ASSERT_NO_FATAL_FAILURE(cycle(i));

    const int cycles = SoakCount("TULVEX_SOAK_OPENS", 160, 60);
    const SoakFigures soak = Soak(cycles, "cycle", [&](int first, int n) {
        for (int i = first; i < first + n; ++i) ASSERT_NO_FATAL_FAILURE(cycle(i));
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("mixed: %s\n", soak.Figures().c_str());
    EXPECT_TRUE(soak.settled) << soak.Figures();
    EXPECT_LE(soak.end.fds, soak.start.fds);
    EXPECT_LE(soak.end.threads, soak.start.threads);
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), kRssKbPerOpen) << soak.Figures();
    }
}

}  // namespace
