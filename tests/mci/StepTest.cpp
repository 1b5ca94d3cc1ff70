// Frame stepping lands on exactly the frame asked for, in containers that start at zero and
// in MPEG program streams, which do not.
#include "DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using mci_test::LengthOf;
using mci_test::ModeOf;
using mci_test::OpenFixture;
using mci_test::PositionOf;
using testing_support::WaitFor;

struct StepCase {
    const char* file;
    std::uint64_t from;
    std::uint32_t frames;
    bool reverse;
    std::uint64_t expected;  // kLast: the last frame
};

constexpr std::uint64_t kLast = ~std::uint64_t(0);

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.file << " from " << c.from << (c.reverse ? " back " : " forward ") << c.frames;
}

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, LandOnTheFrame) {
    const StepCase& c = GetParam();
    auto device = OpenFixture(c.file);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Seek(c.from), mci::kOk);
    ASSERT_EQ(PositionOf(*device), c.from);
    ASSERT_EQ(device->Step(c.frames, c.reverse), mci::kOk);
    const std::uint64_t expected = c.expected == kLast ? LengthOf(*device) - 1 : c.expected;
    EXPECT_EQ(PositionOf(*device), expected);
    EXPECT_EQ(ModeOf(*device), mci::Mode::Stopped);
}

const StepCase kCases[] = {
    {"video.avi", 0, 1, false, 1},       {"video.avi", 0, 5, false, 5},
    {"video.avi", 20, 7, true, 13},      {"video.avi", 3, 10, true, 0},
    {"video.avi", 45, 20, false, kLast}, {"silent.avi", 10, 3, false, 13},
    {"silent.avi", 10, 3, true, 7},      {"video.mpg", 0, 5, false, 5},
    {"video.mpg", 30, 4, true, 26},      {"video.mpg", 40, 2, true, 38},
    {"video.mpg", 2, 9, true, 0},        {"video.mov", 12, 6, true, 6},
    {"video.wmv", 12, 6, true, 6},
};

INSTANTIATE_TEST_SUITE_P(Files, Steps, ::testing::ValuesIn(kCases), [](const auto& info) {
    const StepCase& c = info.param;
    std::string name = std::string(c.file) + "_from_" + std::to_string(c.from) +
                       (c.reverse ? "_back_" : "_forward_") + std::to_string(c.frames);
    for (char& ch : name) ch = std::isalnum(ch) ? ch : '_';
    return name;
});

TEST(MciStep, FromPlayingPausesFirst) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Play(nullptr), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) >= 5; }));
    ASSERT_EQ(device->Step(2, false), mci::kOk);
    EXPECT_EQ(ModeOf(*device), mci::Mode::Paused);
    const std::uint64_t there = PositionOf(*device);
    EXPECT_GE(there, 7u);
    ASSERT_EQ(device->Step(2, true), mci::kOk);
    EXPECT_EQ(PositionOf(*device), there - 2);
}

TEST(MciStep, BackFromTheEndOfTheStream) {
    auto device = OpenFixture("video.avi");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->SeekToEnd(), mci::kOk);
    ASSERT_EQ(device->Step(1, true), mci::kOk);
    EXPECT_EQ(PositionOf(*device), LengthOf(*device) - 1);
}

}  // namespace
