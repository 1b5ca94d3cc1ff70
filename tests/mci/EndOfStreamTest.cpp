// The rule that tells the end of the play in force from a stale one.
#include "EndOfStream.h"

#include <gtest/gtest.h>

namespace {

using mci::IsCurrentEnd;
using mci::Posting;

struct Case {
    const char* name;
    Posting posted;
    std::uint64_t currentRun;
    bool playing;
    bool current;
};

class EndOfStream : public ::testing::TestWithParam<Case> {};

TEST_P(EndOfStream, IsCurrentOnlyForThePlayInForce) {
    const Case& c = GetParam();
    EXPECT_EQ(IsCurrentEnd(c.posted, c.currentRun, c.playing), c.current) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfStream,
    ::testing::Values(
        Case{"TheRunsOwnEnd", {7, false, false}, 7, true, true},
        // Posted before a halt and a new play: queued with the run before.
        Case{"AnEarlierRunsEnd", {6, false, false}, 7, true, false},
        // Reached while playing, delivered after the user stopped.
        Case{"AnEndDeliveredAfterAHalt", {7, false, false}, 7, false, false},
        // The pipeline repeating, as it starts again, an end from before a seek.
        Case{"TheRepeatOfAnEndFromBeforeASeek", {7, true, false}, 7, true, false},
        // A seek so near the end that the sinks met it while prerolling: the play after it
        // ends at once, rightly.
        Case{"AnEndTheSeekLedTo", {7, true, true}, 7, true, true},
        Case{"AnEndTheSeekLedToInAnEarlierRun", {6, true, true}, 7, true, false},
        // From a streaming thread the number means nothing: some parsers renumber.
        Case{"AStreamingThreadsEndWithAnotherNumber", {7, false, false}, 7, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
