#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace mci {

// The length of a WAV file's block-coded audio (MS or IMA ADPCM) from its own chunks: the
// fact chunk's sample count, or else whole blocks times the samples each holds. GStreamer's
// WAV parser times such files by a byte rate that real files get wrong, and answers a
// duration off by as much (an 11 s file read as 5.4 s). Reads the file's first chunks only.
class WavBlocks {
public:
    // Nanoseconds, or nothing when the file is not a block-coded WAV or says too little.
    static std::optional<std::int64_t> Length(const QByteArray& fileName);
};

}  // namespace mci
