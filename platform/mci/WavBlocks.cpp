#include "WavBlocks.h"

#include "FileProbe.h"
#include "core/ChunkReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mci {

namespace {

constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kImaAdpcm = 0x0011;

struct Format {
    std::uint16_t tag = 0, channels = 0, blockAlign = 0, perBlock = 0;
    std::uint32_t rate = 0;
};

void ReadFormat(ByteReader fmt, Format& format) {
    format.tag = fmt.Le16(0);
    format.channels = fmt.Le16(2);
    format.rate = fmt.Le32(4);
    format.blockAlign = fmt.Le16(12);
    // The samples in each block follow the extra size, in the block-coded formats' extension.
    if (fmt.Has(18, 2)) format.perBlock = fmt.Le16(18);
}

}  // namespace

std::optional<std::int64_t> WavBlocks::Length(const QByteArray& fileName) {
    const FileProbe file(fileName);
    if (file.Check() != kOk) return {};
    ByteReader head(file.Head());
    if (!head.Matches(0, "RIFF") || !head.Matches(8, "WAVE")) return {};
    Format format;
    std::uint32_t factSamples = 0;
    std::uint64_t dataBytes = 0;
    // The header chunks come first: a file whose data chunk lies beyond the head is left alone,
    // and a chunk the head holds only part of is taken as far as it goes.
    ChunkReader chunks(head.From(12), ChunkReader::Layout::Riff, ChunkReader::PastEnd::Cut);
    while (auto chunk = chunks.Next()) {
        if (chunk->id == "fmt " && chunk->body.Size() >= 16) {
            ReadFormat(chunk->body, format);
        } else if (chunk->id == "fact" && chunk->body.Size() >= 4) {
            factSamples = chunk->body.Le32(0);
        } else if (chunk->id == "data") {
            // A sloppy size that runs past the file counts what the file holds.
            dataBytes = std::min<std::uint64_t>(chunk->size, file.Size() - chunk->body.Offset());
            break;
        }
    }
    if ((format.tag != kMsAdpcm && format.tag != kImaAdpcm) || format.rate == 0 ||
        format.channels == 0)
        return {};
    std::uint64_t samples = factSamples;
    if (samples == 0 && format.blockAlign > 0 && format.perBlock > 0)
        samples = dataBytes / format.blockAlign * format.perBlock;
    if (samples == 0) return {};
    // In two parts, so that no count a file can declare wraps: past 2^63 ns (292 years) the
    // file's own numbers are not believed.
    constexpr std::uint64_t kNsPerSecond = 1000000000;
    const std::uint64_t seconds = samples / format.rate, rest = samples % format.rate;
    if (seconds >= std::uint64_t(std::numeric_limits<std::int64_t>::max()) / kNsPerSecond)
        return {};
    return std::int64_t(seconds * kNsPerSecond + rest * kNsPerSecond / format.rate);
}

}  // namespace mci
