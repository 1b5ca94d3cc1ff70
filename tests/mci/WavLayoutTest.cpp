// WAV files whose chunk layout GStreamer's parser misreads on its own, through the real open
// path and real GStreamer: sizes past its 2 GiB cut and past what 32-bit sizes say, RF64,
// and damaged or sloppy headers (tests/fixtures/make-wav-layouts.sh, sparse where size is the
// point). Each plays with its right length, seeks and reaches its real end, or is refused at
// once with the layer's text; none opens as silence of length 0, and none keeps the window
// waiting for the open's timeout.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"
#include "ProcessUsage.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using mci_test::LengthOf;
using mci_test::ModeOf;
using mci_test::NotifyRecorder;
using mci_test::PositionOf;
using testing_support::WaitFor;

// 16-bit stereo at 44.1 kHz: milliseconds of `bytes` of sound.
constexpr std::uint64_t MsOf(std::uint64_t bytes) {
    return bytes / 4 * 1000 / 44100;
}

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

struct Layout {
    const char* file;
    mci::Result result;      // kOk: plays
    std::uint64_t lengthMs;  // where it plays
};

void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.file;
}

// Far above what any of them takes once read right (under 0.2 s here), far below what the
// parser's walk through a 4 GiB file takes (10 s).
int OpenBoundMs() {
    return testing_support::kSanitized ? 4000 : 2000;
}

class WavLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(WavLayout, PlaysToItsRealEndOrIsRefusedAtOnce) {
    const Layout& layout = GetParam();
    std::unique_ptr<mci::Device> device;
    QString text;
    QElapsedTimer took;
    took.start();
    const mci::Result result = mci::OpenElement(
        QString::fromStdString(testing_support::Fixture(layout.file)), false, device, &text);
    EXPECT_LT(took.elapsed(), OpenBoundMs()) << "the open kept the window waiting";
    ASSERT_EQ(result, layout.result) << text.toStdString();
    if (result != mci::kOk) {
        EXPECT_FALSE(device);
        QString known;
        ASSERT_TRUE(mci::GetErrorString(result, known));
        EXPECT_EQ(text, known);
        return;
    }
    ASSERT_TRUE(device);
    ASSERT_NEAR(double(LengthOf(*device)), double(layout.lengthMs), 2.0);

    // The sound moves from the start.
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    EXPECT_TRUE(WaitFor([&] { return PositionOf(*device) >= 200; }, 5000))
        << "no play: at " << PositionOf(*device);
    ASSERT_EQ(device->Stop(), mci::kOk);

    // And from just before the end, it reaches the end, where the length said.
    const std::uint64_t length = LengthOf(*device);
    const std::uint64_t from = length > 500 ? length - 500 : 0;
    ASSERT_EQ(device->Seek(from), mci::kOk);
    EXPECT_NEAR(double(PositionOf(*device)), double(from), 50.0);
    NotifyRecorder atEnd;  // the first play's notice, ended by the stop, may still be on its way
    ASSERT_EQ(device->Play(&atEnd), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !atEnd.results.empty(); }, 5000 + int(length - from)))
        << "no end: at " << PositionOf(*device);
    EXPECT_EQ(atEnd.results.back(), mci::NotifyResult::Successful);
    EXPECT_EQ(ModeOf(*device), mci::Mode::Stopped);
    EXPECT_NEAR(double(PositionOf(*device)), double(length), 50.0);
    EXPECT_EQ(device->Close(), mci::kOk);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavLayout,
    ::testing::Values(
        // Sizes: below the parser's cut, at it, the most a 32-bit size says, and past it.
        Layout{"1gib.wav", mci::kOk, MsOf(1 * kGiB)}, Layout{"2gib.wav", mci::kOk, MsOf(2 * kGiB)},
        Layout{"4gib.wav", mci::kOk, MsOf(4 * kGiB - 1 - 44)},
        Layout{"20gb.wav", mci::kOk, MsOf(20000000000 - 44)},
        Layout{"rf64.wav", mci::kOk, MsOf(6 * kGiB)},
        // More than a tag list after a sound past the cut: its end cannot be handed on.
        Layout{"2gib-tail.wav", mci::kErrFileTooLarge, 0},
        // Damaged: the format after the sound, a format chunk over the data's header, no
        // byte rate.
        Layout{"data-first.wav", mci::kErrNotMediaFile, 0},
        Layout{"fmt-oversize.wav", mci::kErrNotMediaFile, 0},
        Layout{"no-byterate.wav", mci::kErrNotMediaFile, 0},
        // Sloppy, and playing as before.
        Layout{"streamed.wav", mci::kOk, 2000}, Layout{"data-beyond.wav", mci::kOk, 2000}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.file; *c != '.'; ++c) name += std::isalnum(*c) ? *c : '_';
        return name;
    });

}  // namespace
