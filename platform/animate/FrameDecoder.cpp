#include "FrameDecoder.h"

#include <algorithm>
#include <cstring>

FrameDecoder::FrameDecoder(const Clip& clip) : clip_(clip) {
    const std::size_t pixels = std::size_t(clip.width) * std::size_t(clip.height);
    if (Indexed())
        indices_.assign(pixels, 0);
    else
        colours_.assign(pixels, 0xff000000);
}

void FrameDecoder::Show(int index) {
    if (index < 0 || index >= clip_.FrameCount()) throw ClipError("no such frame");
    if (index == current_) return;
    if (index < current_ || current_ < 0) {
        std::fill(indices_.begin(), indices_.end(), 0);
        std::fill(colours_.begin(), colours_.end(), 0xff000000);
        current_ = -1;
    }
    try {
        while (current_ < index) {
            Decode(clip_.frames[std::size_t(current_ + 1)]);
            ++current_;
        }
    } catch (const ClipError&) {
        current_ = -1;
        throw;
    }
}

std::uint32_t FrameDecoder::ColourAt(int x, int y) const {
    const std::size_t at = std::size_t(y) * std::size_t(clip_.width) + std::size_t(x);
    return Indexed() ? clip_.palette[indices_[at]] : colours_[at];
}

void FrameDecoder::Decode(const Clip::Frame& frame) {
    if (frame.size == 0) return;  // a repeated frame
    const std::uint8_t* data = clip_.bytes.data() + frame.offset;
    switch (clip_.coding) {
        case Clip::Coding::Palette8:
            return DecodePalette8(data, frame.size);
        case Clip::Coding::Rgb24:
            return DecodeRgb24(data, frame.size);
        case Clip::Coding::Rle8:
            return DecodeRle8(data, frame.size);
    }
}

void FrameDecoder::DecodePalette8(const std::uint8_t* data, std::size_t size) {
    const std::size_t width = std::size_t(clip_.width), stride = (width + 3) & ~std::size_t(3);
    if (size / stride < std::size_t(clip_.height)) throw ClipError("frame data too short");
    for (int y = 0; y < clip_.height; ++y)
        std::memcpy(&indices_[std::size_t(Row(y)) * width], data + std::size_t(y) * stride, width);
}

void FrameDecoder::DecodeRgb24(const std::uint8_t* data, std::size_t size) {
    const std::size_t width = std::size_t(clip_.width);
    const std::size_t stride = (width * 3 + 3) & ~std::size_t(3);
    if (size / stride < std::size_t(clip_.height)) throw ClipError("frame data too short");
    for (int y = 0; y < clip_.height; ++y) {
        const std::uint8_t* in = data + std::size_t(y) * stride;
        std::uint32_t* out = &colours_[std::size_t(Row(y)) * width];
        for (std::size_t x = 0; x < width; ++x, in += 3)
            out[x] = 0xff000000 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
    }
}

// BI_RLE8: pairs of (count, index) draw runs; a zero count escapes to end of line (0),
// end of frame (1), a cursor move (2, dx, dy) or a literal run (n >= 3 bytes, padded to an
// even length). Rows count from the bottom. Data that ends without the end mark ends the
// frame; anything that would read past the data or draw outside the frame is an error.
void FrameDecoder::DecodeRle8(const std::uint8_t* data, std::size_t size) {
    const int width = clip_.width, height = clip_.height;
    int x = 0, y = 0;
    std::size_t at = 0;
    auto need = [&](std::size_t n) {
        if (size - at < n) throw ClipError("RLE data ends inside a code");
    };
    auto span = [&](int count) -> std::uint8_t* {
        if (y >= height || count > width - x) throw ClipError("RLE draws outside the frame");
        std::uint8_t* out = &indices_[std::size_t(Row(y)) * std::size_t(width) + std::size_t(x)];
        x += count;
        return out;
    };
    while (at < size) {
        need(2);
        const std::uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            std::memset(span(count), value, count);
        } else if (value == 0) {
            x = 0;
            if (++y > height) throw ClipError("RLE moves outside the frame");
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            need(2);
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > width || y > height) throw ClipError("RLE moves outside the frame");
        } else {
            const std::size_t literal = value, padded = literal + (literal & 1);
            need(literal);
            std::memcpy(span(int(literal)), data + at, literal);
            at += std::min(padded, size - at);
        }
    }
}
