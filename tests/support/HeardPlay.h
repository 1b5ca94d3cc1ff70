#pragma once
// One play as a person at the speakers hears it: the test sound server's null sink recorded
// at its monitor from before the play starts, until a given time past its first sound. The
// play's start is found in the sound itself, so nothing is assumed of how long a program
// takes from a key press to its first sample. For end-to-end tests of the real programs.

#include <QProcess>
#include <QString>

#include <cstdint>
#include <vector>

namespace testing_support {

class HeardPlay {
public:
    static constexpr int kRate = 48000;  // the null sink's own, so the server resamples nothing

    // Starts recording the monitor of TULVEX_TEST_SINK.
    HeardPlay();
    ~HeardPlay();
    HeardPlay(const HeardPlay&) = delete;
    HeardPlay& operator=(const HeardPlay&) = delete;

    // Waits for the recorder's first samples (the idle null sink may finish a block of up to
    // 2 s first): from then on whatever the sink plays is kept, so a play started after this
    // is heard from its first sample.
    bool Recording(int timeoutMs = 10000);
    // Takes what the recorder has delivered; true once `seconds` have been kept from the
    // first sound on. To be polled while waiting.
    bool HeardFor(double seconds);

    bool Heard() const { return onset_ >= 0; }
    // From the first sound to the last, in seconds; 0 if nothing was heard.
    double SoundLength() const;
    // The loudest RMS level, in dB of full scale, of the 50 ms windows of [from, from + length)
    // seconds after the first sound; -200 where all is silence or nothing was kept.
    double LoudestDb(double from, double length) const;
    // Seconds kept from the first sound on.
    double KeptSeconds() const;

private:
    void Take();

    QProcess recorder_;
    std::vector<std::int16_t> samples_;
    QByteArray odd_;           // half a sample left over from a read
    std::int64_t onset_ = -1;  // index of the first sample that is sound
};

}  // namespace testing_support
