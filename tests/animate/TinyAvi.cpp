#include "TinyAvi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

void Put32(ByteVector& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(ByteVector& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutTag(ByteVector& out, const std::string& tag) {
    out.insert(out.end(), tag.begin(), tag.begin() + 4);
}
ByteVector Chunk(const std::string& id, const ByteVector& body) {
    ByteVector out;
    PutTag(out, id);
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
    return out;
}
ByteVector List(const std::string& type, const ByteVector& body) {
    ByteVector inner;
    PutTag(inner, type);
    inner.insert(inner.end(), body.begin(), body.end());
    return Chunk("LIST", inner);
}
void Append(ByteVector& out, const ByteVector& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

ByteVector TinyAvi::Build() const {
    const std::uint32_t total = totalFrames < 0 ? std::uint32_t(frames.size()) : totalFrames;
    ByteVector avih;
    for (std::uint32_t v :
         {microsecondsPerFrame, 0u, 0u, 0x10u, total, 0u, std::uint32_t(streams), 0u,
          std::uint32_t(width), std::uint32_t(std::abs(height)), 0u, 0u, 0u, 0u})
        Put32(avih, v);

    ByteVector strh;
    PutTag(strh, streamType);
    PutTag(strh, "mrle");
    for (std::uint32_t v :
         {0u, 0u, 0u, scale, rate, 0u, std::uint32_t(frames.size()), 0u, 0xffffffffu, 0u})
        Put32(strh, v);
    for (int v : {0, 0, width, std::abs(height)}) Put16(strh, std::uint16_t(v));

    ByteVector strf;
    for (std::uint32_t v : {bitmapHeaderSize, std::uint32_t(width), std::uint32_t(height)})
        Put32(strf, v);
    Put16(strf, planes);
    Put16(strf, bits);
    for (std::uint32_t v : {compression, 0u, 0u, 0u, coloursUsed, 0u}) Put32(strf, v);
    strf.resize(bitmapHeaderSize < 40 ? 40 : bitmapHeaderSize, 0);
    for (std::uint32_t c : palette) Put32(strf, c);

    ByteVector strl = List("strl", [&] {
        ByteVector b = Chunk("strh", strh);
        Append(b, Chunk("strf", strf));
        return b;
    }());
    ByteVector hdrl = Chunk("avih", avih);
    for (int i = 0; i < streams; ++i) Append(hdrl, strl);

    ByteVector movi;
    if (junkInMovi) Append(movi, Chunk("JUNK", ByteVector(3, 0)));
    for (const ByteVector& f : frames) Append(movi, Chunk(compression == 1 ? "00dc" : "00db", f));
    if (recList) movi = List("rec ", movi);

    ByteVector form;
    PutTag(form, "AVI ");
    Append(form, List("hdrl", hdrl));
    Append(form, List("movi", movi));
    return Chunk("RIFF", form);
}

void Patch32(ByteVector& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = std::uint8_t(value >> (8 * i));
}

std::size_t Find(const ByteVector& bytes, const char* tag) {
    auto it = std::search(bytes.begin(), bytes.end(), tag, tag + 4);
    return std::size_t(it - bytes.begin());
}

}  // namespace testing_support
