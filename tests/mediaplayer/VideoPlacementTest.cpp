// Where a video's window opens beside the window it must not cover.
#include "mediaplayer/VideoPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    QSize frame;
    QRect avoid;
    QPoint expected;
    QRect screen = QRect(0, 0, 1280, 1024);
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<Case> {};

TEST_P(Placement, KeepsTheWindowClearWhereTheScreenHasRoom) {
    const Case& c = GetParam();
    const QPoint corner = VideoPlacement::FramePosition(c.frame, c.avoid, c.screen);
    EXPECT_EQ(corner, c.expected);
    const QRect placed(corner, c.frame);
    if (c.frame.width() <= c.screen.width() && c.frame.height() <= c.screen.height()) {
        EXPECT_TRUE(c.screen.contains(placed)) << "off the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        Case{"NothingToAvoid", {600, 450}, QRect(), {0, 0}},
        Case{"NothingToAvoidOnASecondScreen",
             {600, 450},
             QRect(),
             {1280, 0},
             QRect(1280, 0, 1280, 1024)},
        // The player's main window where its layout puts it.
        Case{"RightOfThePlayer", {600, 450}, QRect(247, 190, 281, 290), {528, 190}},
        Case{"BelowWhenTheRightIsFull", {600, 300}, QRect(300, 100, 900, 300), {300, 400}},
        Case{"LeftWhenRightAndBelowAreFull", {600, 450}, QRect(900, 100, 350, 700), {300, 100}},
        Case{"AboveWhenOnlyAboveHasRoom", {300, 400}, QRect(100, 500, 1100, 300), {100, 100}},
        // No side has room: the least of the window is covered, all of the video is shown.
        Case{"LeastCoveredWhenNoSideHasRoom", {600, 450}, QRect(700, 600, 560, 400), {100, 574}},
        Case{"LargerThanTheScreen", {2000, 1500}, QRect(100, 100, 200, 200), {0, 0}},
        Case{"OnTheScreenOfTheWindow",
             {160, 120},
             QRect(1300, 50, 300, 200),
             {1600, 50},
             QRect(1280, 0, 1280, 1024)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
