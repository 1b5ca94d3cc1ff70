#pragma once
// Turns a clip's frames into pictures, one frame after another. RLE8 frames after the first
// change only what they name, so the canvas carries each frame into the next; showing an
// earlier frame starts again from the first. Works on any thread; one decoder per user.

#include "Clip.h"

#include <cstdint>
#include <vector>

class FrameDecoder {
public:
    // The clip must outlive the decoder.
    explicit FrameDecoder(const Clip& clip);

    // Brings the canvas to frame `index` (0-based, below the frame count). Throws ClipError
    // when a frame's data is short or would draw outside the frame; the canvas is then left
    // at frame -1 (nothing shown).
    void Show(int index);
    int Current() const { return current_; }

    // Top-down rows of width pixels: palette indices for palette codings, 0xffRRGGBB for
    // 24-bit ones.
    bool Indexed() const { return clip_.coding != Clip::Coding::Rgb24; }
    const std::vector<std::uint8_t>& Indices() const { return indices_; }
    const std::vector<std::uint32_t>& Colours() const { return colours_; }
    std::uint32_t ColourAt(int x, int y) const;

private:
    void Decode(const Clip::Frame& frame);
    void DecodePalette8(const std::uint8_t* data, std::size_t size);
    void DecodeRgb24(const std::uint8_t* data, std::size_t size);
    void DecodeRle8(const std::uint8_t* data, std::size_t size);
    // The canvas row of a stored row (DIB rows run from the bottom).
    int Row(int stored) const { return clip_.bottomUp ? clip_.height - 1 - stored : stored; }

    const Clip& clip_;
    int current_ = -1;
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> colours_;
};
