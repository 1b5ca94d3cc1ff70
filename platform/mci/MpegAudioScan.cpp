#include "MpegAudioScan.h"

#include "Id3v2Stack.h"
#include "Log.h"
#include "core/ByteReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace mci {

namespace {

// How far the first frame may lie past the tags, and how much junk may sit between two
// frames (a damaged stretch, a stray tag) before the rest is taken for something else.
constexpr std::uint64_t kMaxLeadingJunk = 64 * 1024;
constexpr std::uint64_t kMaxJunk = 16 * 1024;

// A window on the file, read in blocks with pread: every access is bounds-checked and a
// request past the end of the file answers nothing.
class FileWindow {
public:
    explicit FileWindow(const QByteArray& fileName)
        : fd_(::open(fileName.constData(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
    }
    ~FileWindow() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileWindow(const FileWindow&) = delete;
    FileWindow& operator=(const FileWindow&) = delete;

    std::uint64_t Size() const { return size_; }
    // The `n` bytes at `offset`, or no bytes when the file does not hold them all.
    ByteReader At(std::uint64_t offset, std::size_t n) {
        if (n > kBlock || offset > size_ || n > size_ - offset) return {};
        if (offset < base_ || offset + n > base_ + filled_) Fill(offset);
        if (offset + n > base_ + filled_) return {};
        return ByteReader(std::span(data_).subspan(offset - base_, n), offset);
    }

private:
    static constexpr std::size_t kBlock = 256 * 1024;
    void Fill(std::uint64_t offset) {
        base_ = offset;
        filled_ = 0;
        while (filled_ < kBlock) {
            const ssize_t got =
                ::pread(fd_, data_.data() + filled_, kBlock - filled_, off_t(offset + filled_));
            if (got <= 0) break;
            filled_ += std::size_t(got);
        }
    }

    int fd_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> data_ = std::vector<std::uint8_t>(kBlock);
    std::uint64_t base_ = 0;
    std::size_t filled_ = 0;
};

struct Frame {
    int version = 0;  // 1, 2, or 25 for MPEG-2.5
    int layer = 0;
    int sampleRate = 0;
    std::uint32_t bytes = 0;
    std::uint32_t samples = 0;
    bool Matches(const Frame& o) const {
        return version == o.version && layer == o.layer && sampleRate == o.sampleRate;
    }
};

// kbit/s by [MPEG-1 or not][layer - 1][index]; index 0 (free format) has no size to go by.
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> kBitRates{{
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
}};
constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};

// A frame header is one big-endian word of bit fields; no word where the bytes are missing.
bool ParseHeader(ByteReader h, Frame& f) {
    const std::uint32_t word = h.Be32(0);
    if (h.Failed() || (word >> 21) != 0x7ff) return false;
    const int versionBits = (word >> 19) & 3, layerBits = (word >> 17) & 3;
    const int rateIndex = (word >> 12) & 15, freqIndex = (word >> 10) & 3;
    const int padding = (word >> 9) & 1;
    if (versionBits == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3)
        return false;
    f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    f.layer = 4 - layerBits;
    const int divisor = f.version == 1 ? 1 : f.version == 2 ? 2 : 4;
    f.sampleRate = kMpeg1Rates[freqIndex] / divisor;
    const int bitRate = kBitRates[f.version == 1 ? 0 : 1][f.layer - 1][rateIndex] * 1000;
    if (f.layer == 1) {
        f.samples = 384;
        f.bytes = std::uint32_t((12 * bitRate / f.sampleRate + padding) * 4);
    } else {
        const bool half = f.layer == 3 && f.version != 1;
        f.samples = half ? 576 : 1152;
        f.bytes = std::uint32_t((half ? 72 : 144) * bitRate / f.sampleRate + padding);
    }
    return f.bytes > 4;
}

// A header only counts where the next frame's follows it, or the file ends there: two
// bytes of 0xff in the middle of audio data look like a header too.
bool FrameAt(FileWindow& file, std::uint64_t at, Frame& f, const Frame* like) {
    if (!ParseHeader(file.At(at, 4), f) || (like && !f.Matches(*like))) return false;
    if (at + f.bytes == file.Size()) return true;
    Frame n;
    return ParseHeader(file.At(at + f.bytes, 4), n) && n.Matches(f);
}

std::uint64_t SkipId3v2(FileWindow& file) {
    return Id3v2Stack::Walk([&](std::uint64_t at) { return file.At(at, 10); }).end;
}

// The first frame may be a Xing, Info or VBRI header, which decoders play as no sound.
bool IsInfoFrame(FileWindow& file, std::uint64_t at, const Frame& f) {
    const std::size_t n = std::min<std::size_t>(f.bytes, 64);
    const ByteReader d = file.At(at, n);
    for (std::size_t i = 4; d.Has(i, 4); ++i) {
        if (d.Matches(i, "Xing") || d.Matches(i, "Info") || d.Matches(i, "VBRI")) return true;
    }
    return false;
}

// The next frame like `like` from `at`, within `limit` bytes; false when there is none.
bool Resync(FileWindow& file, std::uint64_t& at, std::uint64_t limit, Frame& f, const Frame* like) {
    for (const std::uint64_t end = at + limit; at < end && at + 4 <= file.Size(); ++at) {
        if (FrameAt(file, at, f, like)) return true;
    }
    return false;
}

}  // namespace

MpegAudioScan::Length MpegAudioScan::Run(const QByteArray& fileName,
                                         std::chrono::milliseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    FileWindow file(fileName);
    Length length;
    std::uint64_t at = SkipId3v2(file);
    Frame first;
    if (!Resync(file, at, kMaxLeadingJunk, first, nullptr)) return length;
    const std::uint64_t start = at;
    std::uint64_t samples = 0;
    if (IsInfoFrame(file, at, first)) at += first.bytes;
    length.whole = true;
    Frame f;
    for (std::uint64_t frames = 0; at + 4 <= file.Size(); ++frames) {
        // Where the frame before ends, a header like the first is the next frame whatever
        // follows it (the last frame before junk or a tag counts); elsewhere only a run does.
        const bool next = ParseHeader(file.At(at, 4), f) && f.Matches(first);
        if (!next && !Resync(file, at, kMaxJunk, f, &first)) break;
        samples += f.samples;
        ++length.frames;
        at += f.bytes;
        if (frames % 4096 == 4095 && std::chrono::steady_clock::now() >= deadline) {
            length.whole = false;
            break;
        }
    }
    length.found = length.frames > 0;
    std::uint64_t scaled = samples;
    if (!length.whole && at > start) {
        // What lies past the frames scanned is taken for more of the same.
        scaled = std::uint64_t(double(samples) * double(file.Size() - start) / double(at - start));
    }
    length.ns = std::int64_t(double(scaled) * 1e9 / first.sampleRate);
    qCDebug(lcOpen) << "MPEG audio scan:" << length.frames << "frames," << length.ns / 1000000
                    << "ms" << (length.whole ? "counted" : "estimated");
    return length;
}

}  // namespace mci
