// Videos whose length no duration query can tell at open: an MPEG-1 elementary stream and a
// program stream without clock references. Their length is learnt at open, they play to
// their end with the picture moving, and the end, the start and steps land where they say.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using mci::Mode;
using mci::NotifyResult;
using mci_test::LengthOf;
using mci_test::ModeOf;
using mci_test::NotifyRecorder;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::WaitFor;

using Results = std::vector<NotifyResult>;

// Both fixtures hold 2 s at 25 frames a second.
constexpr std::uint64_t kFrames = 50;

class UnknownLength : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownLength, IsLearntAtOpen) {
    auto device = OpenFixture(GetParam());
    ASSERT_TRUE(device);
    mci::Capabilities caps;
    ASSERT_EQ(device->GetCapabilities(caps), mci::kOk);
    EXPECT_TRUE(caps.hasVideo);
    EXPECT_EQ(LengthOf(*device), kFrames);
    EXPECT_EQ(PositionOf(*device), 0u);
}

// Played through twice: the second time from a rewind after the end.
TEST_P(UnknownLength, PlaysToItsEndWithThePositionMoving) {
    auto device = OpenFixture(GetParam());
    ASSERT_TRUE(device);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        NotifyRecorder receiver;
        ASSERT_EQ(device->Play(&receiver), mci::kOk);
        std::vector<std::uint64_t> seen{PositionOf(*device)};
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::uint64_t now = PositionOf(*device);
                if (now != seen.back()) seen.push_back(now);
                return !receiver.results.empty();
            },
            10000));
        EXPECT_EQ(receiver.results, Results{NotifyResult::Successful});
        EXPECT_GE(seen.size(), 10u) << "the picture hardly moved";
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_EQ(ModeOf(*device), Mode::Stopped);
        EXPECT_EQ(PositionOf(*device), kFrames);
        ASSERT_EQ(device->SeekToStart(), mci::kOk);
        EXPECT_EQ(PositionOf(*device), 0u);
    }
}

TEST_P(UnknownLength, NextPrevAndStepsLandWhereTheySay) {
    auto device = OpenFixture(GetParam());
    ASSERT_TRUE(device);
    const std::uint32_t step = kFrames / 10;
    ASSERT_EQ(device->Step(step, false), mci::kOk);
    EXPECT_EQ(PositionOf(*device), step);
    ASSERT_EQ(device->Step(step, false), mci::kOk);
    EXPECT_EQ(PositionOf(*device), 2 * step);
    ASSERT_EQ(device->Step(step, true), mci::kOk);
    EXPECT_EQ(PositionOf(*device), step);

    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    EXPECT_EQ(PositionOf(*device), kFrames);
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }));
    EXPECT_EQ(receiver.results, Results{NotifyResult::Successful}) << "nothing is left to play";
    ASSERT_EQ(device->Step(step, true), mci::kOk);
    EXPECT_EQ(PositionOf(*device), kFrames - step);

    ASSERT_EQ(device->SeekToStart(), mci::kOk);
    EXPECT_EQ(PositionOf(*device), 0u);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= step; }));
    ASSERT_EQ(device->Stop(), mci::kOk);
    EXPECT_EQ(ModeOf(*device), Mode::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Files, UnknownLength, ::testing::Values("video.m1v", "noclock.mpg"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) c = std::isalnum(c) ? c : '_';
                             return name;
                         });

}  // namespace
