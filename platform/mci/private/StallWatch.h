#pragma once

#include "GstPtr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mci {

// Notices that the whole process stood still while it played (stopped by a signal, frozen
// by a debugger, starved by the machine) and says where the stream was.
//
// The pipeline runs on the system clock, which kept counting meanwhile: when the process goes
// on, every sample and frame that reaches a sink is late by as long as it stood, and the sinks
// drop or skip them to catch up with the clock. Stood for longer than what is left to play,
// the rest of the file is thrown away at once and the end comes. Played normally, a sink is
// handed its data ahead of the clock (the sound sink's buffer and the decoders' queues), so a
// buffer that arrives seconds late means the clock ran on without us.
//
// The probes run on the streaming threads; `report` is called there, once, with the stream
// time of the first late buffer, and not again until Rearm.
class StallWatch {
public:
    using Report = std::function<void(std::int64_t streamNs)>;

    explicit StallWatch(Report report) : report_(std::move(report)) {}
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Watches what reaches `sink`'s sink pad while it plays in sync with the clock.
    void Watch(GstElement* sink);
    // After the device has caught up (or had no use for the report).
    void Rearm() { reported_ = false; }

private:
    static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self) noexcept;

    Report report_;
    std::atomic<bool> reported_{false};
    std::vector<std::pair<GstPtr<GstPad>, gulong>> probes_;
};

}  // namespace mci
