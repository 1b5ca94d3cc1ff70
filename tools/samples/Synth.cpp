#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samples {

namespace {

double KeyFrequency(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// Adds a decaying note at `start` seconds into `mix`: each partial is (ratio, level), and
// higher partials die faster, as a struck bar's do.
void Strike(std::vector<double>& mix, double start, double seconds, double frequency,
            std::initializer_list<std::pair<double, double>> partials, double decay) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(seconds * kRate);
    if (mix.size() < first + count) mix.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);  // no click at the onset
        double v = 0;
        for (auto [ratio, level] : partials)
            v += level * std::exp(-decay * ratio * t) *
                 std::sin(2 * std::numbers::pi * frequency * ratio * t);
        mix[first + i] += attack * v;
    }
}

std::vector<int16_t> ToPcm(const std::vector<double>& mix, double peak) {
    double loudest = 1e-9;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) pcm[i] = int16_t(std::lround(mix[i] / loudest * peak));
    return pcm;
}

}  // namespace

const std::vector<Note>& Tune() {
    // A short rising and falling phrase in C major, ending on a long tonic.
    static const std::vector<Note> tune{{60, 0, 1}, {64, 1, 1}, {67, 2, 1}, {72, 3, 1},
                                        {71, 4, 1}, {67, 5, 1}, {69, 6, 1}, {65, 7, 1},
                                        {64, 8, 1}, {62, 9, 1}, {60, 10, 2}};
    return tune;
}

std::vector<int16_t> Chime() {
    std::vector<double> mix;
    const double ratios[] = {1.0, 2.76, 5.4};
    int n = 0;
    for (int key : {79, 76, 72}) {
        Strike(mix, 0.35 * n++, 2.2, KeyFrequency(key),
               {{ratios[0], 1.0}, {ratios[1], 0.45}, {ratios[2], 0.2}}, 2.2);
    }
    return ToPcm(mix, 0.6 * 32767);
}

std::vector<int16_t> RenderTune() {
    std::vector<double> mix;
    for (const Note& note : Tune()) {
        const double start = note.start * kQuarterMs / 1000.0;
        const double seconds = note.length * kQuarterMs / 1000.0 + 0.4;
        Strike(mix, start, seconds, KeyFrequency(note.key), {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}},
               4.0);
    }
    return ToPcm(mix, 0.6 * 32767);
}

}  // namespace samples
