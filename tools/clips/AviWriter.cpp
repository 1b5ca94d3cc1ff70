#include "AviWriter.h"

#include <algorithm>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutTag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
Bytes Chunk(const char* id, const Bytes& body) {
    Bytes out;
    PutTag(out, id);
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
    return out;
}
Bytes List(const char* type, const Bytes& body) {
    Bytes inner;
    PutTag(inner, type);
    inner.insert(inner.end(), body.begin(), body.end());
    return Chunk("LIST", inner);
}
void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

constexpr std::uint32_t kHasIndex = 0x10, kKeyFrame = 0x10;

Bytes MainHeader(const ClipFrames& clip, std::uint32_t largest) {
    Bytes h;
    const std::uint32_t period = 1000000 / std::uint32_t(clip.framesPerSecond);
    for (std::uint32_t v : {period, largest * std::uint32_t(clip.framesPerSecond), 0u, kHasIndex,
                            std::uint32_t(clip.frames.size()), 0u, 1u, largest,
                            std::uint32_t(clip.width), std::uint32_t(clip.height), 0u, 0u, 0u, 0u})
        Put32(h, v);
    return h;
}

Bytes StreamList(const ClipFrames& clip, std::uint32_t largest) {
    Bytes strh;
    PutTag(strh, "vids");
    PutTag(strh, "mrle");
    for (std::uint32_t v : {0u, 0u, 0u, 1u, std::uint32_t(clip.framesPerSecond), 0u,
                            std::uint32_t(clip.frames.size()), largest, 0xffffffffu, 0u})
        Put32(strh, v);
    for (int v : {0, 0, clip.width, clip.height}) Put16(strh, std::uint16_t(v));

    Bytes strf;
    const std::uint32_t stride = (std::uint32_t(clip.width) + 3) & ~3u;
    for (std::uint32_t v : {40u, std::uint32_t(clip.width), std::uint32_t(clip.height)})
        Put32(strf, v);
    Put16(strf, 1);
    Put16(strf, 8);
    for (std::uint32_t v : {1u, stride * std::uint32_t(clip.height), 2835u, 2835u,
                            std::uint32_t(clip.palette.size()), 0u})
        Put32(strf, v);
    for (QRgb c : clip.palette) Put32(strf, c & 0xffffff);  // RGBQUAD: blue, green, red, 0

    Bytes body = Chunk("strh", strh);
    Append(body, Chunk("strf", strf));
    return List("strl", body);
}

}  // namespace

std::vector<std::uint8_t> WriteAvi(const ClipFrames& clip) {
    std::vector<Bytes> coded;
    for (std::size_t i = 0; i < clip.frames.size(); ++i)
        coded.push_back(
            EncodeRle8(clip.frames[i], i ? &clip.frames[i - 1] : nullptr, clip.width, clip.height));
    std::uint32_t largest = 0;
    for (const Bytes& c : coded) largest = std::max(largest, std::uint32_t(c.size()));

    Bytes movi, index;
    std::uint32_t offset = 4;  // index offsets count from the 'movi' type
    for (std::size_t i = 0; i < coded.size(); ++i) {
        PutTag(index, "00dc");
        Put32(index, i == 0 ? kKeyFrame : 0);
        Put32(index, offset);
        Put32(index, std::uint32_t(coded[i].size()));
        const Bytes chunk = Chunk("00dc", coded[i]);
        Append(movi, chunk);
        offset += std::uint32_t(chunk.size());
    }

    Bytes hdrl = Chunk("avih", MainHeader(clip, largest));
    Append(hdrl, StreamList(clip, largest));
    Bytes form;
    PutTag(form, "AVI ");
    Append(form, List("hdrl", hdrl));
    Append(form, List("movi", movi));
    Append(form, Chunk("idx1", index));
    return Chunk("RIFF", form);
}
