// bench_clip_decode MODULE [ROUNDS]: the animation control's cost per frame for each clip of
// a module. Prints, per clip, the frame count and the median over ROUNDS (default 20) of
// the microseconds per frame to decode (the reader's frame decoder alone) and to show (the
// control's whole step for one frame: decode and the picture it paints from, without the
// paint itself, which the window system does).
#include "animate/AnimationControl.h"
#include "animate/ClipReader.h"
#include "animate/FrameDecoder.h"
#include "shell/ResourceModule.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double MicrosecondsPerFrame(int frames, F&& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s MODULE [ROUNDS]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const auto module = ResourceModule::Load(QString::fromLocal8Bit(argv[1]));
    if (!module) return 1;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    std::printf("clip frames size decode_us show_us\n");
    for (int number : {150, 151, 152, 160, 161, 162, 163, 164}) {
        const QByteArray file = module->Find("AVI", number);
        const Clip clip = ReadClip(std::span(
            reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())));
        AnimationControl control;
        if (!control.OpenData(file)) return 1;
        std::vector<double> decode, show;
        for (int r = 0; r < rounds; ++r) {
            decode.push_back(MicrosecondsPerFrame(clip.FrameCount(), [&] {
                FrameDecoder decoder(clip);
                for (int i = 0; i < clip.FrameCount(); ++i) decoder.Show(i);
            }));
            show.push_back(MicrosecondsPerFrame(clip.FrameCount(), [&] {
                for (int i = 0; i < clip.FrameCount(); ++i)
                    control.Play(1, std::uint32_t(i) | std::uint32_t(i) << 16);
            }));
        }
        std::printf("%d %d %dx%d %.2f %.2f\n", number, clip.FrameCount(), clip.width, clip.height,
                    Median(decode), Median(show));
    }
    return 0;
}
