#pragma once
// Writes a clip as a RIFF AVI file of the kind the animation control plays: one video
// stream of RLE8 frames (the first one whole, the rest coding what changed), no sound, an
// index marking the first frame as the key frame.

#include "Rle8Encoder.h"

#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

struct ClipFrames {
    int width = 0, height = 0;
    int framesPerSecond = 25;
    QList<QRgb> palette;  // at most 256 colours
    std::vector<IndexedFrame> frames;
};

std::vector<std::uint8_t> WriteAvi(const ClipFrames& clip);
