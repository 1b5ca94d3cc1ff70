#pragma once

#include <cstdint>

namespace mci {

// What the bus knew of an end of stream (or a stand-still) when a streaming thread or a
// state change posted it; the device weighs it later, on the GUI thread.
struct Posting {
    // The run in force when it was posted: every start of the pipeline from a halt begins a
    // new run, taken once nothing of the run before can post any more.
    std::uint64_t run = 0;
    // Posted by the thread asking for PLAYING, from inside that very request, after a
    // flushing seek: a pipeline set back to PLAYING repeats there an end its sinks reached
    // before the seek.
    bool insidePlayAfterSeek = false;
    // Its sequence number is that seek's: an end the seek itself led to (the seek landed so
    // near the end that the sinks met it while prerolling).
    bool fromTheSeek = false;
};

// The one rule that tells the end of the play in force from a stale one: an end from an
// earlier run, or one posted while the device was not playing, or the repeat of an end
// from before a seek, ends nothing.
constexpr bool IsCurrentEnd(const Posting& posted, std::uint64_t currentRun, bool playing) {
    if (!playing || posted.run != currentRun) return false;
    return !posted.insidePlayAfterSeek || posted.fromTheSeek;
}

}  // namespace mci
