#include "HeardPlay.h"

#include "TestSink.h"
#include "WaitFor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

// About -60 dB of full scale: the stream that holds the null sink running is exact zeros,
// and the softest end of a fixture, the sample tune's last decaying note, is above this.
constexpr int kSound = 33;
constexpr int kWindow = HeardPlay::kRate / 20;

}  // namespace

HeardPlay::HeardPlay() {
    const QString monitor = QString::fromStdString(testing_support::TestSinkMonitor());
    // A client that names no latency is sent the server's 2 s fragments, so the end of a
    // play would come up to 2 s after it was heard.
    recorder_.start("parec",
                    {"--device=" + monitor, "--format=s16le", "--rate=" + QString::number(kRate),
                     "--channels=1", "--latency-msec=20"});
}

HeardPlay::~HeardPlay() {
    recorder_.kill();
    recorder_.waitForFinished();
}

void HeardPlay::Take() {
    QByteArray bytes = odd_ + recorder_.readAllStandardOutput();
    const qsizetype whole = bytes.size() / 2 * 2;
    odd_ = bytes.mid(whole);
    if (whole == 0) return;
    const std::size_t from = samples_.size();
    samples_.resize(from + whole / 2);
    std::memcpy(samples_.data() + from, bytes.constData(), whole);
    if (onset_ >= 0) return;
    const auto first = std::find_if(samples_.begin() + from, samples_.end(),
                                    [](std::int16_t s) { return std::abs(int(s)) >= kSound; });
    if (first != samples_.end()) onset_ = first - samples_.begin();
}

bool HeardPlay::Recording(int timeoutMs) {
    if (!recorder_.waitForStarted()) return false;
    return WaitFor(
        [&] {
            Take();
            return !samples_.empty();
        },
        timeoutMs);
}

bool HeardPlay::HeardFor(double seconds) {
    Take();
    return KeptSeconds() >= seconds;
}

double HeardPlay::KeptSeconds() const {
    return onset_ < 0 ? 0 : double(std::int64_t(samples_.size()) - onset_) / kRate;
}

double HeardPlay::SoundLength() const {
    if (onset_ < 0) return 0;
    const auto last = std::find_if(samples_.rbegin(), samples_.rend(),
                                   [](std::int16_t s) { return std::abs(int(s)) >= kSound; });
    return double(samples_.rend() - last - onset_) / kRate;
}

double HeardPlay::LoudestDb(double from, double length) const {
    if (onset_ < 0) return -200;
    const std::int64_t begin = onset_ + std::int64_t(std::max(0.0, from) * kRate);
    const std::int64_t end =
        std::min<std::int64_t>(samples_.size(), onset_ + std::int64_t((from + length) * kRate));
    double loudest = 0;
    for (std::int64_t w = begin; w + kWindow <= end; w += kWindow) {
        double sum = 0;
        for (std::int64_t i = w; i < w + kWindow; ++i) sum += double(samples_[i]) * samples_[i];
        loudest = std::max(loudest, std::sqrt(sum / kWindow) / 32768.0);
    }
    return loudest > 0 ? 20 * std::log10(loudest) : -200;
}

}  // namespace testing_support
