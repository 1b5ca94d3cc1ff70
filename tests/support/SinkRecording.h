#pragma once
// Recording what reaches the test sound server's null sink, as a person at the speakers
// would hear it, with sox; for end-to-end tests of the real programs.

#include <QProcess>
#include <QString>

#include <memory>

namespace testing_support {

class SinkRecording {
public:
    // Starts recording `seconds` of the sink's monitor into `wav`.
    SinkRecording(const QString& wav, double seconds);
    bool Started() const { return started_; }
    // Waits for the recording to end; false if it did not.
    bool Finish();
    // sox's statistics of the recording from `skipSeconds` on (what the server still held
    // of the sound before is left out that way).
    QString Stats(double skipSeconds = 0) const;
    // The loudest RMS level of those statistics, in dB; -200 for silence or no recording.
    double RmsPeakDb(double skipSeconds = 0) const;
    QString RecorderErrors() { return QString::fromUtf8(recorder_->readAllStandardError()); }

private:
    QString wav_;
    std::unique_ptr<QProcess> recorder_;
    bool started_ = false;
};

// Silence measures -inf; the quietest fixture, the piano of the MIDI file, about -38 dB.
constexpr double kHeardDb = -55.0;

}  // namespace testing_support
