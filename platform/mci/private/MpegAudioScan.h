#pragma once

#include <QByteArray>

#include <chrono>
#include <cstdint>

namespace mci {

// Measures an MPEG audio file (layer I, II or III; MPEG-1, 2 or 2.5) from its own frame
// headers, without decoding. Most such files carry no duration anywhere a parser reads at
// open: constant-rate files without an Info header, variable-rate ones without a Xing or
// VBRI header. Their parser only estimates a length once a good share of the data has
// flowed, so at open the scan is the one way to know it. ID3v2 tags are skipped by their
// declared sizes, never read; a run of junk between frames is skipped up to a bound.
// Blocks the calling thread for at most `budget` (plus one read).
class MpegAudioScan {
public:
    struct Length {
        bool found = false;  // false: no run of consistent frames, the length stays unknown
        // False when the budget ran out: `ns` is then scaled from the share scanned so far.
        bool whole = false;
        std::uint64_t frames = 0;
        std::int64_t ns = 0;
    };

    // `fileName` as the file system holds it.
    static Length Run(const QByteArray& fileName, std::chrono::milliseconds budget);
};

}  // namespace mci
