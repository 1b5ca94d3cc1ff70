// What reaches the speakers: the test sound server's null sink, recorded from its monitor.
#include "DeviceTestSupport.h"
#include "SinkListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using mci_test::OpenFixture;
using testing_support::PumpFor;
using testing_support::WaitFor;
using namespace std::chrono_literals;

std::string Monitor() {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    return sink ? std::string(sink) + ".monitor" : std::string();
}

// The sound server's own latency plus the recorder's: far below the seconds of silence
// that a first play after a long stop would otherwise start with.
constexpr auto kPrompt = 700ms;
// A quarter of full scale: the fixtures' tone is at half, silence and dither far below.
constexpr int kLoud = 8192;

class MciSound : public ::testing::Test {
protected:
    void SetUp() override {
        if (Monitor().empty()) GTEST_SKIP() << "needs the test sound server (scripts/test-env.sh)";
        recorder_ = std::make_unique<SinkListener>(Monitor(), kLoud);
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
    // What was already in the server's buffer (200 ms) drains first.
    PumpFor(400);
    recorder_->Reset();
    PumpFor(500);
    EXPECT_FALSE(recorder_->HeardSound());
}

}  // namespace
