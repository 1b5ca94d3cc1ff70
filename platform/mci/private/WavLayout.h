#pragma once

#include "FileProbe.h"
#include "mci/Mci.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace mci {

// Where a WAV file's sound lies, read from its own chunk headers before any parser sees it.
//
// GStreamer's WAV parser believes no chunk size of 2 GiB or more: it cuts the data chunk
// there and walks the rest of the sound eight bytes at a time as if it were chunks (ten
// seconds of CPU for a 4 GiB file, the window frozen meanwhile), or, where the cut lands
// near the end, opens it as length 0. RF64's sizes go through the same cut. It also opens as
// silence of length 0 a file whose format chunk comes after its data, whose format chunk
// swallows the data chunk's header, or whose sound gives no byte rate.
//
// So the layer walks the chunks itself: a file that would open as nothing is refused, and
// sound the parser cannot reach by its sizes is handed to it as running to the end of the
// file, with the length the layer measured. Files the parser reads right pass untouched.
class WavLayout {
public:
    enum class Verdict {
        NotWav,    // no RIFF or RF64 WAVE header: none of this applies
        Parsable,  // the parser reads it right as it is
        ToEnd,     // sound past the parser's reach, running to (about) the end of the file
        Damaged,   // would open as nothing: no format before the sound, or no sound at all
        TooLarge,  // more sound than the parser reaches, in a way the layer cannot mend
    };

    // From what the open's probe read; the file is read again only for chunk headers that lie
    // beyond those first bytes.
    WavLayout(const QByteArray& fileName, const FileProbe& file);

    Verdict Judge() const { return verdict_; }
    // kOk, or the code a refusal is given.
    Result Check() const;
    // Nanoseconds of sound where the verdict is ToEnd.
    std::optional<std::int64_t> Length() const { return length_; }

private:
    Verdict Walk(const QByteArray& fileName, const FileProbe& file);

    Verdict verdict_ = Verdict::NotWav;
    std::optional<std::int64_t> length_;
};

}  // namespace mci
