// bench_sound_span FILE
//
// How much sound a recording of a sink's monitor holds: FILE is raw signed 16-bit
// little-endian stereo at 48 kHz (what parec --raw records from the test sinks). Prints
// "SECONDS LEVEL_DBFS": the time in 10 ms blocks whose loudest sample reaches the sound
// listener's threshold, and the RMS level of those blocks against full scale; "0 -" when
// nothing in it reaches the threshold. Counting sounding blocks, not the span from the first
// sound to the last, is what tells a player that stalled mid-file from one that played on.
#include "SinkListener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr std::size_t kBlockSamples = kRate / 100 * kChannels;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::int16_t> block(kBlockSamples);
    long sounding = 0;
    double squares = 0;  // over the sounding blocks only, so silence around the sound
    double samples = 0;  // does not water its level down
    std::size_t got;
    while ((got = std::fread(block.data(), sizeof block[0], block.size(), in)) > 0) {
        int loudest = 0;
        double blockSquares = 0;
        for (std::size_t i = 0; i < got; ++i) {
            const int v = block[i];
            loudest = std::max(loudest, std::abs(v));
            blockSquares += double(v) * v;
        }
        if (loudest >= SinkListener::kSoftest) {
            ++sounding;
            squares += blockSquares;
            samples += double(got);
        }
    }
    std::fclose(in);
    if (!sounding) {
        std::printf("0 -\n");
        return 0;
    }
    const double rms = std::sqrt(squares / samples) / 32768.0;
    std::printf("%.2f %.1f\n", sounding / 100.0, 20 * std::log10(rms));
    return 0;
}
