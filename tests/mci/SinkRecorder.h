#pragma once
// Listens to the test sound server's null sink through its monitor, as a person at the
// speakers would: it notes when sound first rises above silence.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <string>

namespace mci_test {

class SinkRecorder {
public:
    using Clock = std::chrono::steady_clock;

    // `monitor` is a PulseAudio source name, e.g. "<sink>.monitor".
    explicit SinkRecorder(const std::string& monitor);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    bool Started() const { return buffers_ > 0; }
    // Forgets what was heard: the next sound is measured from here.
    void Reset() { loudAt_ = Clock::time_point::min().time_since_epoch().count(); }
    bool HeardSound() const {
        return loudAt_ != Clock::time_point::min().time_since_epoch().count();
    }
    Clock::time_point FirstSoundAt() const {
        return Clock::time_point(Clock::duration(loudAt_.load()));
    }
    int Peak() const { return peak_; }  // loudest sample since construction, of 32767

private:
    static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);

    GstElement* pipeline_ = nullptr;  // owned; released in the destructor
    std::atomic<int> buffers_{0};
    std::atomic<int> peak_{0};
    std::atomic<Clock::rep> loudAt_{Clock::time_point::min().time_since_epoch().count()};
};

}  // namespace mci_test
