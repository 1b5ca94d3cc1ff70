#pragma once
// Reads the RIFF structure of a clip: the main header, the one video stream's header and
// format, and the frame chunks of the 'movi' list. Everything is checked against the bytes
// present, so a damaged or hostile file gives a ClipError and never a read outside it.
//
// The control plays a restricted kind of AVI: the header list comes first and the main
// header first in it (so its total-frames, width and height fields sit at byte offsets 48,
// 64 and 68), exactly one stream, a video one, and frames of the size the headers give.

#include "Clip.h"

#include <cstdint>
#include <span>

// Throws ClipError naming what is wrong.
Clip ReadClip(std::span<const std::uint8_t> file);

// The limits beyond which a clip is refused rather than played.
inline constexpr int kMaxClipSide = 4096;
inline constexpr int kMaxClipFrames = 0xFFFF;  // frames are numbered in 16 bits, 0xFFFF is "last"
