#include "WavLayout.h"

#include "Log.h"
#include "core/ByteReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

namespace mci {

namespace {

// The parser takes any chunk size with the top bit set as 0x7fffffff.
constexpr std::uint64_t kParserMaxChunk = 0x7fffffff;
// Bytes after the sound that a play to the end of the file may take for sound: a tag list or
// a cue chunk (a few milliseconds of noise at most). Beyond it the sound's end cannot be told
// to the parser, and the file is refused rather than played into its other chunks.
constexpr std::uint64_t kTailAllowed = 4096;
// A walk through more chunks than this before the sound is no WAV a program wrote.
constexpr int kMaxChunks = 4096;

// Formats whose length follows from the sound's bytes alone: PCM, float, A-law, mu-law and
// the extensible header (whose sub-format is one of them in what players meet).
bool PlainSamples(std::uint16_t tag) {
    return tag == 0x0001 || tag == 0x0003 || tag == 0x0006 || tag == 0x0007 || tag == 0xfffe;
}

// Reads a file's bytes at any offset: the probe's head where it holds them, the file itself
// past it (opened on the first such read, closed with this).
class Bytes {
public:
    Bytes(const QByteArray& fileName, const FileProbe& file)
        : name_(fileName), head_(file.Head()), size_(file.Size()) {}
    ~Bytes() {
        if (fd_ >= 0) ::close(fd_);
    }
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;

    std::uint64_t Size() const { return size_; }

    // The `n` (at most 64) bytes at `at`, fewer where the file ends or cannot be read.
    ByteReader At(std::uint64_t at, std::size_t n) {
        n = std::min(n, buffer_.size());
        if (at < head_.size() && n <= head_.size() - at)
            return ByteReader(head_.subspan(std::size_t(at), n), at);
        if (at >= size_) return ByteReader({}, at);
        if (fd_ < 0) fd_ = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return ByteReader({}, at);
        std::size_t have = 0;
        while (have < n) {
            const ssize_t got = ::pread(fd_, buffer_.data() + have, n - have, off_t(at + have));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            have += std::size_t(got);
        }
        return ByteReader(std::span<const std::uint8_t>(buffer_.data(), have), at);
    }

private:
    QByteArray name_;
    std::span<const std::uint8_t> head_;
    std::uint64_t size_;
    int fd_ = -1;
    std::array<std::uint8_t, 64> buffer_{};
};

std::uint64_t Le64(ByteReader bytes, std::size_t at) {
    return std::uint64_t(bytes.Le32(at)) | std::uint64_t(bytes.Le32(at + 4)) << 32;
}

struct Format {
    bool seen = false;
    std::uint16_t tag = 0, channels = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
};

// Nanoseconds of `bytes` of plain samples; nothing past 2^63 ns (292 years).
std::optional<std::int64_t> Nanoseconds(std::uint64_t bytes, const Format& format) {
    if (format.blockAlign == 0 || format.rate == 0) return {};
    constexpr std::uint64_t kNsPerSecond = 1000000000;
    const std::uint64_t frames = bytes / format.blockAlign;
    const std::uint64_t seconds = frames / format.rate, rest = frames % format.rate;
    if (seconds >= std::uint64_t(std::numeric_limits<std::int64_t>::max()) / kNsPerSecond)
        return {};
    return std::int64_t(seconds * kNsPerSecond + rest * kNsPerSecond / format.rate);
}

}  // namespace

WavLayout::WavLayout(const QByteArray& fileName, const FileProbe& file) {
    verdict_ = Walk(fileName, file);
    if (verdict_ != Verdict::NotWav && verdict_ != Verdict::Parsable)
        qCDebug(lcOpen) << "WAV chunks: verdict" << int(verdict_)
                        << "(2 to the end, 3 damaged, 4 too large); length ns"
                        << length_.value_or(-1);
}

Result WavLayout::Check() const {
    switch (verdict_) {
        case Verdict::Damaged:
            return kErrNotMediaFile;
        case Verdict::TooLarge:
            return kErrFileTooLarge;
        default:
            return kOk;
    }
}

WavLayout::Verdict WavLayout::Walk(const QByteArray& fileName, const FileProbe& file) {
    ByteReader head(file.Head());
    const bool rf64 = head.Matches(0, "RF64");
    if (!(head.Matches(0, "RIFF") || rf64) || !head.Matches(8, "WAVE")) return Verdict::NotWav;
    Bytes bytes(fileName, file);
    Format format;
    bool fmtAfterData = false;
    std::optional<std::uint64_t> ds64Data;
    std::optional<std::uint64_t> dataAt, declared;
    std::uint32_t declared32 = 0;
    std::uint64_t at = 12;
    for (int n = 0; n < kMaxChunks; ++n) {
        ByteReader header = bytes.At(at, 8);
        if (header.Size() < 8) break;
        const std::string_view id = header.Tag(0);
        const std::uint64_t size = header.Le32(4), body = at + 8;
        if (id == "ds64" && rf64 && size >= 16) {
            ds64Data = Le64(bytes.At(body, 16), 8);
        } else if (id == "fmt " && !format.seen) {
            if (dataAt) {
                fmtAfterData = true;
                break;
            }
            ByteReader fmt = bytes.At(body, std::size_t(std::min<std::uint64_t>(size, 16)));
            if (size < 16 || fmt.Size() < 16) return Verdict::Damaged;
            format = {true, fmt.Le16(0), fmt.Le16(2), fmt.Le16(12), fmt.Le32(4), fmt.Le32(8)};
        } else if (id == "data" && !dataAt) {
            dataAt = body;
            declared32 = std::uint32_t(size);
            declared = rf64 && size == 0xffffffff && ds64Data ? *ds64Data : size;
            if (format.seen) break;
        }
        // A chunk running past the end of the file ends the walk: nothing follows it.
        const std::uint64_t next = body + size + (size & 1);
        if (next > bytes.Size()) break;
        at = next;
    }
    if (fmtAfterData || !format.seen || !dataAt) return Verdict::Damaged;
    if (format.channels == 0 || format.rate == 0) return Verdict::Damaged;
    // The parser times plain samples by the byte rate alone: none, and they have no time.
    if (PlainSamples(format.tag) && format.byteRate == 0) return Verdict::Damaged;

    const std::uint64_t available = bytes.Size() - *dataAt;
    std::uint64_t sound = std::min(*declared, available);
    // A plain RIFF file past 4 GiB cannot say its sizes; the programs that write one anyway
    // leave the data chunk's size at the most it can hold, or wrapped. Its sound runs to the
    // end of the file.
    constexpr std::uint64_t kRiffMax = 0xffffffffull + 8;
    if (!rf64 && bytes.Size() > kRiffMax && *declared > kParserMaxChunk) sound = available;
    // What the parser makes of it: its cut, then the file's end.
    const std::uint64_t parserSound = std::min<std::uint64_t>(
        (declared32 & 0x80000000u) ? kParserMaxChunk : declared32, available);
    if (parserSound == sound) return Verdict::Parsable;
    // Told to ignore the sizes, the parser plays from the data chunk to the end of the file.
    if (!PlainSamples(format.tag) || available - sound > kTailAllowed) return Verdict::TooLarge;
    length_ = Nanoseconds(sound, format);
    if (!length_) return Verdict::TooLarge;
    return Verdict::ToEnd;
}

}  // namespace mci
