#pragma once
// Listens to a PulseAudio sink's monitor, as a person at the speakers would, and notes when
// sound first rises above silence. Streaming thread writes, any thread reads.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <string>

class MonitorProbe {
public:
    using Clock = std::chrono::steady_clock;

    // `monitor` is a source name such as "<sink>.monitor".
    explicit MonitorProbe(const std::string& monitor);
    ~MonitorProbe();
    MonitorProbe(const MonitorProbe&) = delete;
    MonitorProbe& operator=(const MonitorProbe&) = delete;

    bool Running() const { return buffers_ > 0; }
    // Forgets what was heard: the next sound is measured from here.
    void Reset() { heard_ = false; }
    bool Heard() const { return heard_; }
    Clock::time_point FirstSoundAt() const { return Clock::time_point(Clock::duration(at_)); }

private:
    static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);

    GstElement* pipeline_ = nullptr;  // owned
    std::atomic<int> buffers_{0};
    std::atomic<bool> heard_{false};
    std::atomic<Clock::rep> at_{0};
};
