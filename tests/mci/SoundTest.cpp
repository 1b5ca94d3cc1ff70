// What reaches the speakers: the test sound server's null sink, recorded from its monitor.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"
#include "ProcessUsage.h"
#include "SinkListener.h"
#include "TestSink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using mci_test::NotifyRecorder;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::PumpFor;
using testing_support::TestSinkMonitor;
using testing_support::WaitFor;
using namespace std::chrono_literals;

// The sound server's own latency plus the recorder's: far below the seconds of silence
// that a first play after a long stop would otherwise start with (as long as it sat
// stopped: three seconds here). The sanitizers slow the start of a play several times over,
// and twice the bound is still less than half of that silence.
constexpr auto kPrompt = testing_support::kSanitized ? 1400ms : 700ms;
// How far the end's notice may be from the last sound heard: the listener hears through the
// monitor a fragment late, and the notice waits for the event loop.
constexpr auto kEndEarly = 100ms;
constexpr auto kEndLate = testing_support::kSanitized ? 400ms : 200ms;
// Pause and Stop: the sound server's own latency and the listener's, a fragment each.
constexpr auto kSilentAfter = testing_support::kSanitized ? 250ms : 120ms;
// A quarter of full scale: the fixtures' tone is at half, silence and dither far below.
constexpr int kLoud = 8192;

class MciSound : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string monitor = TestSinkMonitor();
        ASSERT_FALSE(monitor.empty());
        recorder_ = std::make_unique<SinkListener>(monitor, kLoud);
        ASSERT_TRUE(WaitFor([&] { return recorder_->Started(); }));
    }
    std::unique_ptr<SinkListener> recorder_;
};

TEST_F(MciSound, WaveIsHeardPromptlyAfterSittingStopped) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    // Open and stopped for a while: nothing may be heard meanwhile.
    PumpFor(3000);
    EXPECT_FALSE(recorder_->HeardSound()) << "peak " << recorder_->Peak();

    const auto pressed = SinkListener::Clock::now();
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return recorder_->HeardSound(); }, 5000))
        << "peak " << recorder_->Peak();
    const auto delay = recorder_->FirstSoundAt() - pressed;
    EXPECT_LT(delay, kPrompt)
        << std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()
        << " ms until the first sound";
}

TEST_F(MciSound, MidiIsSynthesisedAudibly) {
    auto device = OpenFixture("song.mid");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    EXPECT_TRUE(WaitFor([&] { return recorder_->Peak() > 1000; }, 5000))
        << "peak " << recorder_->Peak();
}

TEST_F(MciSound, StoppedDeviceFallsSilent) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return recorder_->HeardSound(); }, 5000));
    ASSERT_EQ(device->Stop(), mci::kOk);
    // What was already in the server's buffer (200 ms) drains first; a tone that goes on
    // never leaves a tenth of a second quiet. The file's own end would quiet it too, two
    // seconds after its first sound: the stop must have come long before.
    ASSERT_TRUE(WaitFor([&] { return recorder_->QuietFor(100); }, 3000)) << "still sounding";
    const auto quietAfter = SinkListener::Clock::now() - recorder_->FirstSoundAt();
    EXPECT_LT(quietAfter, std::chrono::milliseconds(mci_test::LengthOf(*device)) - 500ms)
        << "quiet only at the file's end, "
        << std::chrono::duration_cast<std::chrono::milliseconds>(quietAfter).count()
        << " ms after its first sound";
    recorder_->Reset();
    PumpFor(500);
    EXPECT_FALSE(recorder_->HeardSound());
}

// The sink holds sound ahead of what is heard; the end is told when the last of
// it has been heard, not when it was handed over, nor long after.
TEST_F(MciSound, EndIsToldAsTheLastSoundIsHeard) {
    auto device = OpenFixture("tone.wav");
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }, 8000));
    const auto told = SinkListener::Clock::now();
    ASSERT_TRUE(WaitFor([&] { return recorder_->QuietFor(300); }, 5000));
    const auto late =
        std::chrono::duration_cast<std::chrono::milliseconds>(told - recorder_->LastSoundAt());
    std::printf("the end told %lld ms after the last sound was heard\n",
                static_cast<long long>(late.count()));
    EXPECT_GT(late, -kEndEarly) << "told before the sound had been heard out";
    EXPECT_LT(late, kEndLate) << "told long after the sound had ended";
}

// The sink holds sound ahead of what is heard: Pause and Stop drop it, where playing it out
// would sound on for that long after the press.
TEST_F(MciSound, PauseAndStopFallSilentAtOnce) {
    auto device = OpenFixture("long.mp3");
    ASSERT_TRUE(device);
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "Pause" : "Stop");
        recorder_->Reset();
        ASSERT_EQ(device->Play(nullptr), mci::kOk);
        ASSERT_TRUE(WaitFor([&] { return recorder_->HeardSound(); }, 5000));
        PumpFor(1000);
        const auto pressed = SinkListener::Clock::now();
        ASSERT_EQ(pause ? device->Pause() : device->Stop(), mci::kOk);
        ASSERT_TRUE(WaitFor([&] { return recorder_->QuietFor(300); }, 5000)) << "still sounding";
        const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
            recorder_->LastSoundAt() - pressed);
        std::printf("%s: the last sound heard %lld ms after the press\n", pause ? "Pause" : "Stop",
                    static_cast<long long>(after.count()));
        EXPECT_LT(after, kSilentAfter);
    }
}

// The share of a stretch of samples at `hz` (Goertzel's filter), for telling notes apart.
double PowerAt(const std::vector<gint16>& samples, std::size_t count, double hz) {
    const double k = 2 * std::cos(2 * M_PI * hz / SinkListener::kRate);
    double a = 0, b = 0;
    for (std::size_t i = 0; i < std::min(count, samples.size()); ++i) {
        const double c = samples[i] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

// A corked stream on the sound server wakes the process about twice a second for as long as
// it is kept: a halted sound gives it back, and Play takes a new one where the sound stood.
// No listener runs meanwhile: it is a pipeline of this process, waking a hundred times a
// second.
enum class Halt { Pause, Stop, AtTheEnd, NeverPlayed };

struct IdleCase {
    const char* file;
    Halt halt;
};

std::string IdleName(const IdleCase& c) {
    static constexpr const char* kHalts[] = {"Paused", "Stopped", "AtTheEnd", "NeverPlayed"};
    std::string name = c.file;
    for (char& ch : name) ch = std::isalnum(ch) ? ch : '_';
    return name + "_" + kHalts[int(c.halt)];
}

class MciIdle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(MciIdle, AHaltedSoundWakesNothingAndPlaysOnFromWhereItStood) {
    const IdleCase& c = GetParam();
    auto device = OpenFixture(c.file);
    ASSERT_TRUE(device);
    NotifyRecorder recorder;
    if (c.halt != Halt::NeverPlayed) {
        ASSERT_EQ(device->Play(&recorder), mci::kOk);
        if (c.halt == Halt::AtTheEnd) {
            ASSERT_TRUE(WaitFor([&] { return !recorder.results.empty(); }, 10000));
        } else {
            ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= 500; }, 5000));
            ASSERT_EQ(c.halt == Halt::Pause ? device->Pause() : device->Stop(), mci::kOk);
        }
    }
    const std::uint64_t stood = PositionOf(*device);
    PumpFor(1500);  // past the time the stream is given back
    const testing_support::WakeUpCounts before = testing_support::WakeUps();
    std::this_thread::sleep_for(5s);
    const long long woke = testing_support::WakeUpsSince(before);
    // Measured: 1 (the sleep itself); a corked stream kept makes it 8 to 10.
    EXPECT_LE(woke, 3) << "wake-ups in 5 s";
    EXPECT_EQ(PositionOf(*device), stood);

    if (c.halt == Halt::AtTheEnd) {
        ASSERT_EQ(device->SeekToStart(), mci::kOk);
    }
    const std::uint64_t from = c.halt == Halt::AtTheEnd ? 0 : stood;
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    EXPECT_TRUE(WaitFor([&] { return PositionOf(*device) >= from + 300; }, 5000))
        << "stood at " << from << ", now " << PositionOf(*device);
    EXPECT_LT(PositionOf(*device), from + 1500);
    ASSERT_EQ(device->Stop(), mci::kOk);
}

INSTANTIATE_TEST_SUITE_P(Files, MciIdle,
                         ::testing::Values(IdleCase{"long.mp3", Halt::Pause},
                                           IdleCase{"rising.wav", Halt::Stop},
                                           IdleCase{"tone.wav", Halt::AtTheEnd},
                                           IdleCase{"song.mid", Halt::NeverPlayed}),
                         [](const auto& info) { return IdleName(info.param); });

enum class Restart { StopThenStart, StartWhilePlaying, AfterTheEnd };

struct RestartCase {
    const char* file;
    Restart how;
};

// Hears the synthesiser's softest notes too.
class MciQuiet : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string monitor = TestSinkMonitor();
        ASSERT_FALSE(monitor.empty());
        listener_ = std::make_unique<SinkListener>(monitor, SinkListener::kSoftest);
        ASSERT_TRUE(WaitFor([&] { return listener_->Started(); }));
    }
    std::unique_ptr<SinkListener> listener_;
};

// A restart makes the synthesiser's stream anew, which then sits paused as one after an open.
TEST_F(MciQuiet, RestartedMidiIsHeardPromptlyAfterSittingStopped) {
    auto device = OpenFixture("rising.mid");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= 1000; }, 5000));
    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    PumpFor(3000);
    listener_->Reset();
    const auto pressed = SinkListener::Clock::now();
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return listener_->HeardSound(); }, 5000))
        << "peak " << listener_->Peak();
    const auto delay = listener_->FirstSoundAt() - pressed;
    EXPECT_LT(delay, kPrompt)
        << std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()
        << " ms until the first sound";
}

// The sink holds seconds of sound ahead of what is heard, so near a file's end the end
// reaches it before the device halts: the position stays where the sound halted, Play goes on
// from there, and the end is told when the rest has been heard. Played on at once the sink
// still holds that end; after a while the stream has been given back.
struct HaltCase {
    const char* file;
    bool pause;  // else Stop
    int sitMs;
    bool toTheEnd;
};

class MciHalted : public MciQuiet, public ::testing::WithParamInterface<HaltCase> {};

// Asking the sound server takes a child process (pactl). Under the thread sanitizer a fork of
// this many-threaded process, once GStreamer's threads run, is followed by reports of
// lock-order inversions among GStreamer's own locks (none without the fork), so that build
// leaves the check to the others.
#if defined(__SANITIZE_THREAD__)
constexpr bool kAsksTheServer = false;
#else
constexpr bool kAsksTheServer = true;
#endif

// The sound server's number for the stream this process plays; empty while it plays none.
QString OwnStream() {
    QProcess pactl;
    pactl.start("pactl", {"list", "sink-inputs"});
    pactl.waitForFinished(10000);
    const QString pid =
        QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    for (const QString& input :
         QString::fromUtf8(pactl.readAllStandardOutput()).split("Sink Input #"))
        if (input.contains(pid)) return input.section('\n', 0, 0).trimmed();
    return {};
}

TEST_P(MciHalted, StaysWhereItStoodAndGoesOnFromThere) {
    const HaltCase& c = GetParam();
    auto device = OpenFixture(c.file);
    ASSERT_TRUE(device);
    std::uint64_t length = 0;
    ASSERT_EQ(device->GetLength(length), mci::kOk);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= 1000; }, 5000));
    const QString played = kAsksTheServer ? OwnStream() : QString();
    if (kAsksTheServer) {
        ASSERT_FALSE(played.isEmpty()) << "no stream of this process on the server";
    }
    ASSERT_EQ(c.pause ? device->Pause() : device->Stop(), mci::kOk);
    const std::uint64_t stood = PositionOf(*device);
    PumpFor(c.sitMs);
    EXPECT_EQ(PositionOf(*device), stood);

    listener_->Reset();
    NotifyRecorder recorder;
    const auto pressed = SinkListener::Clock::now();
    ASSERT_EQ(device->Play(&recorder), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return listener_->HeardSound(); }, 5000));
    EXPECT_LT(listener_->FirstSoundAt() - pressed, kPrompt);
    const std::uint64_t resumed = PositionOf(*device);
    EXPECT_GE(resumed, stood);
    EXPECT_LT(resumed, stood + 700) << "stood at " << stood;
    // A stream that has played is never uncorked: its timing can come back absurd then, and
    // the sink loses every sample after it (a loaded machine shows it now and then).
    if (kAsksTheServer) {
        const QString playing = OwnStream();
        EXPECT_FALSE(playing.isEmpty());
        EXPECT_NE(playing, played) << "played on through the stream that had played";
    }
    if (!c.toTheEnd) {
        ASSERT_EQ(device->Stop(), mci::kOk);
        return;
    }
    ASSERT_TRUE(WaitFor([&] { return !recorder.results.empty(); }, 10000));
    const auto told = SinkListener::Clock::now();
    EXPECT_EQ(recorder.results.front(), mci::NotifyResult::Successful);
    const auto rest = std::chrono::milliseconds(length - stood);
    EXPECT_GT(told - pressed, rest - kEndEarly) << "the rest, " << rest.count() << " ms, unheard";
    EXPECT_LT(told - pressed, rest + kPrompt + kEndLate);
}

INSTANTIATE_TEST_SUITE_P(Files, MciHalted,
                         ::testing::Values(HaltCase{"long.mp3", true, 1500, false},
                                           HaltCase{"long.mp3", false, 1500, false},
                                           HaltCase{"rising.wav", false, 1500, false},
                                           HaltCase{"tone.wav", true, 1500, true},
                                           HaltCase{"tone.wav", true, 200, true},
                                           HaltCase{"tone.mp3", false, 200, true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name) ch = std::isalnum(ch) ? ch : '_';
                             return name + (info.param.pause ? "_Paused" : "_Stopped") +
                                    std::to_string(info.param.sitMs) + "ms";
                         });

// The rising fixtures hold A3 for half a second, then A6 to the end. Whatever was sounding
// where the file stood must not be heard again after a restart: the first sound is A3.
class MciRestart : public MciQuiet, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(MciRestart, BeginsWithTheStartsOwnSound) {
    const RestartCase& c = GetParam();
    auto device = OpenFixture(c.file);
    ASSERT_TRUE(device);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    if (c.how == Restart::AfterTheEnd) {
        ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }, 8000));
    } else {
        ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= 2000; }, 5000));
    }
    if (c.how == Restart::StopThenStart) {
        ASSERT_EQ(device->Stop(), mci::kOk);
    }
    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    // What the server still held of the old sound drains first.
    PumpFor(600);
    constexpr int kMs = 60;
    listener_->Keep(kMs);
    listener_->Reset();
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    const std::size_t wanted = kMs * SinkListener::kRate / 1000;
    const int fragments = listener_->Fragments();
    ASSERT_TRUE(WaitFor([&] { return listener_->Kept().size() >= wanted; }, 5000))
        << "fragments heard meanwhile " << listener_->Fragments() - fragments << ", peak "
        << listener_->Peak();
    const std::vector<gint16> heard = listener_->Kept();
    // The first 40 ms: a note needs that much to tell its pitch, and the old sound lasted
    // longer than that when it was there.
    const std::size_t first = 40 * SinkListener::kRate / 1000;
    const double low = PowerAt(heard, first, 220), high = PowerAt(heard, first, 1760);
    EXPECT_LT(high, low / 10) << "A6 heard first: " << high << " against A3's " << low;
    ASSERT_EQ(device->Stop(), mci::kOk);
}

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.file << " " << int(c.how);
}

std::string RestartName(const ::testing::TestParamInfo<RestartCase>& info) {
    std::string name = info.param.file;
    for (char& ch : name) ch = std::isalnum(ch) ? ch : '_';
    static const char* kHow[] = {"StopThenStart", "StartWhilePlaying", "AfterTheEnd"};
    return name + "_" + kHow[int(info.param.how)];
}

INSTANTIATE_TEST_SUITE_P(Files, MciRestart,
                         ::testing::Values(RestartCase{"rising.mid", Restart::StopThenStart},
                                           RestartCase{"rising.mid", Restart::StartWhilePlaying},
                                           RestartCase{"rising.mid", Restart::AfterTheEnd},
                                           RestartCase{"rising.wav", Restart::StopThenStart},
                                           RestartCase{"rising.wav", Restart::StartWhilePlaying},
                                           RestartCase{"rising.mp3", Restart::StopThenStart},
                                           RestartCase{"rising.mp3", Restart::AfterTheEnd}),
                         RestartName);

}  // namespace
