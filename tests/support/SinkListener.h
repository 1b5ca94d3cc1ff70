#pragma once
// Listens to a PulseAudio sink's monitor, as a person at the speakers would, and notes when
// sound first rises above a level. Used by the sound tests and the media benchmark.
// The listener's streaming thread writes; any thread reads.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class SinkListener {
public:
    using Clock = std::chrono::steady_clock;
    // About -44 dB: the softest notes of the MIDI fixtures' piano still count, while the
    // silent stream that holds the null sink running is exact zeros.
    static constexpr int kSoftest = 200;

    // `monitor` is a source name such as "<sink>.monitor"; `loud` is the sample level, of
    // 32767, from which a fragment counts as sound. What is kept has `channels` channels,
    // interleaved: 2 hears what a mono mix would cancel (a chorus is much of it).
    SinkListener(const std::string& monitor, int loud, int channels = 1);
    ~SinkListener();
    SinkListener(const SinkListener&) = delete;
    SinkListener& operator=(const SinkListener&) = delete;

    // True once the first fragment has arrived.
    bool Started() const { return buffers_ > 0; }
    // Fragments arrived so far: a failure can then tell a deaf listener from a silent sink.
    int Fragments() const { return buffers_; }
    // Forgets what was heard: the next sound is measured from here, and what Keep asked for
    // is kept from that sound on.
    void Reset();
    // From the next sound heard after a Reset, keeps the first `ms` milliseconds of samples
    // (kRate frames a second), to tell what was heard and not only how loud.
    void Keep(int ms);
    std::vector<gint16> Kept() const;
    static constexpr int kRate = 44100;
    bool HeardSound() const { return heard_; }
    Clock::time_point FirstSoundAt() const { return Clock::time_point(Clock::duration(at_)); }
    // When the latest fragment that counted as sound arrived.
    Clock::time_point LastSoundAt() const { return Clock::time_point(Clock::duration(lastSound_)); }
    int Peak() const { return peak_; }  // loudest sample since construction
    // True when what arrived over the last `ms` milliseconds, up to the latest fragment,
    // held no sound: what a stopped stream left in the server's buffer has drained. A
    // listener that stopped receiving is never quiet, since nothing proves the silence.
    bool QuietFor(int ms) const;
    // Runs `changed` on the listener's streaming thread when the first fragment arrives and
    // when sound is first heard (after Reset, too), so a waiter need not poll.
    void OnChange(std::function<void()> changed);

private:
    static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);

    const int loud_;
    const int channels_;
    GstElement* pipeline_ = nullptr;  // owned; released in the destructor
    std::atomic<int> buffers_{0};
    std::atomic<int> peak_{0};
    std::atomic<bool> heard_{false};
    std::atomic<Clock::rep> at_{0};
    // When the latest fragment arrived, and the latest that counted as sound (construction,
    // before any did).
    std::atomic<Clock::rep> lastFragment_{0};
    std::atomic<Clock::rep> lastSound_{Clock::now().time_since_epoch().count()};
    mutable std::mutex keptMutex_;
    std::vector<gint16> kept_;
    std::size_t keep_ = 0;
    std::mutex changedMutex_;
    std::function<void()> changed_;
};
