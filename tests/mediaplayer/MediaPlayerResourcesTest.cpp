// Hundreds of files opened, played briefly and closed in one process: whatever a device
// took (pipeline, bus, sinks and their sound-server streams, the video window, threads)
// must be given back when it closes, or a playlist player runs out of descriptors.
#include "WaitFor.h"
#include "mediaplayer/MediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace {

using testing_support::Fixture;
using testing_support::WaitFor;

struct Usage {
    int fds = 0;
    int threads = 0;
    long rssKb = 0;
};

int Entries(const char* dir) {
    return int(QDir(QString::fromLatin1(dir))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

long RssKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

Usage Now() {
    return {Entries("/proc/self/fd"), Entries("/proc/self/task"), RssKb()};
}

// A closed device's last threads (the sound server client's, a streaming thread back in
// GStreamer's pool) may still be on their way out: counts are compared once they have come
// back, or at the bound.
bool SettlesAt(const Usage& start, Usage& now) {
    const bool settled = WaitFor(
        [&] {
            now = Now();
            return now.fds <= start.fds && now.threads <= start.threads;
        },
        20000);
    now = Now();
    return settled;
}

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

// The sanitizers look for memory errors, which a hundred cycles show as well as hundreds, and
// each cycle costs them several times as much. Their allocator also holds freed memory back
// for a while (the quarantine), so resident memory says nothing about leaks there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif
// Opens per file type: several hundred, well inside a test's time. A long soak asks for more
// (TULVEX_SOAK_OPENS=2000; see the README's Tests section).
int Opens() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TULVEX_SOAK_OPENS", &ok);
    if (ok && asked > 0) return asked;
    return kSanitized ? 100 : 240;
}
constexpr int kWarmUp = 6;
// What the opens may add to resident memory after the warm-up: the allocator's arenas for
// the streaming threads settle at a few megabytes; a device that is not given back costs
// from half a megabyte (a WAV) to eighteen (a MIDI file's synthesiser and soundfont).
constexpr long kRssGrowthKb = 16 * 1024;

TEST_P(Resources, ClosedDevicesGiveEverythingBack) {
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(Cycle(i));
    player.reset();
    const Usage start = Now();

    const int opens = Opens();
    for (int i = 0; i < opens; ++i) ASSERT_NO_FATAL_FAILURE(Cycle(i));
    player.reset();

    Usage end;
    const bool settled = SettlesAt(start, end);
    std::printf("%s over %d opens: fds %d -> %d, threads %d -> %d, RSS %ld -> %ld kB\n",
                GetParam().file, opens, start.fds, end.fds, start.threads, end.threads, start.rssKb,
                end.rssKb);
    EXPECT_TRUE(settled);
    EXPECT_LE(end.fds, start.fds);
    EXPECT_LE(end.threads, start.threads);
    if (!kSanitized) {
        EXPECT_LE(end.rssKb - start.rssKb, kRssGrowthKb);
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

}  // namespace
