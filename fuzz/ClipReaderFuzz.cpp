// libFuzzer target: the animation control's clip reader and frame decoder on any bytes. A
// file either reads and decodes frame by frame or gives a ClipError; anything else (a crash,
// a read outside the input, undefined behaviour) is a finding.
#include "animate/ClipReader.h"
#include "animate/FrameDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Clip clip = ReadClip(std::span(data, size));
        FrameDecoder decoder(clip);
        for (int i = 0; i < clip.FrameCount(); ++i) decoder.Show(i);
        if (clip.FrameCount() > 1) decoder.Show(0);  // back to the start, as a replay does
    } catch (const ClipError&) {
    }
    return 0;
}
