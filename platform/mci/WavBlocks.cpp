#include "WavBlocks.h"

#include <QFile>

#include <cstring>

namespace mci {

namespace {

constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kImaAdpcm = 0x0011;
// The header chunks come first; a file whose data chunk lies further in is left alone.
constexpr qint64 kHeadBytes = 64 * 1024;

std::uint32_t Le(const char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

}  // namespace

std::optional<std::int64_t> WavBlocks::Length(const QByteArray& fileName) {
    QFile file(QFile::decodeName(fileName));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(kHeadBytes);
    const qint64 fileSize = file.size();
    if (head.size() < 12 || std::memcmp(head.constData(), "RIFF", 4) != 0 ||
        std::memcmp(head.constData() + 8, "WAVE", 4) != 0)
        return {};
    std::uint16_t tag = 0, channels = 0, blockAlign = 0, perBlock = 0;
    std::uint32_t rate = 0, factSamples = 0;
    std::uint64_t dataBytes = 0;
    for (qint64 at = 12; at + 8 <= head.size();) {
        const char* chunk = head.constData() + at;
        const std::uint32_t size = Le(chunk + 4, 4);
        const qint64 body = at + 8;
        const qint64 have = head.size() - body;
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16 && have >= 16) {
            tag = std::uint16_t(Le(chunk + 8, 2));
            channels = std::uint16_t(Le(chunk + 10, 2));
            rate = Le(chunk + 12, 4);
            blockAlign = std::uint16_t(Le(chunk + 20, 2));
            if (size >= 20 && have >= 20) perBlock = std::uint16_t(Le(chunk + 26, 2));
        } else if (!std::memcmp(chunk, "fact", 4) && size >= 4 && have >= 4) {
            factSamples = Le(chunk + 8, 4);
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A sloppy size that runs past the file counts what the file holds.
            dataBytes = std::min<std::uint64_t>(size, std::uint64_t(fileSize - body));
            break;
        }
        at = body + qint64(size) + (size & 1);
    }
    if ((tag != kMsAdpcm && tag != kImaAdpcm) || rate == 0 || channels == 0) return {};
    std::uint64_t samples = factSamples;
    if (samples == 0 && blockAlign > 0 && perBlock > 0) samples = dataBytes / blockAlign * perBlock;
    if (samples == 0) return {};
    return std::int64_t(samples * 1000000000ull / rate);
}

}  // namespace mci
