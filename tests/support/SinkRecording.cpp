#include "SinkRecording.h"
#include "TestSink.h"

#include <QRegularExpression>

#include <cstdlib>

namespace testing_support {

SinkRecording::SinkRecording(const QString& wav, double seconds)
    : wav_(wav), recorder_(std::make_unique<QProcess>()) {
    const QString monitor = QString::fromStdString(testing_support::TestSinkMonitor());
    recorder_->start(
        "sox", {"-q", "-t", "pulseaudio", monitor, wav_, "trim", "0", QString::number(seconds)});
    started_ = recorder_->waitForStarted();
}

bool SinkRecording::Finish() {
    return started_ && recorder_->waitForFinished(30000);
}

QString SinkRecording::Stats(double skipSeconds) const {
    QProcess sox;
    sox.start("sox", {wav_, "-n", "trim", QString::number(skipSeconds), "stats"});
    sox.waitForFinished(10000);
    return QString::fromUtf8(sox.readAllStandardError());
}

double SinkRecording::RmsPeakDb(double skipSeconds) const {
    const auto m = QRegularExpression(R"(RMS Pk dB\s+(-?[\d.]+|-inf))").match(Stats(skipSeconds));
    return m.hasMatch() && m.captured(1) != "-inf" ? m.captured(1).toDouble() : -200;
}

}  // namespace testing_support
