#pragma once

#include "FileProbe.h"
#include "mci/Mci.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace mci {

// What the MIDI parser is given for a file. A MIDI file is checked whole first
// (MidiFileCheck, on what the open's probe read); a damaged one never reaches the parser. When
// the file holds more than the bare Standard MIDI File the parser can read (a RIFF wrapper,
// bytes after its last chunk), the parser reads an in-memory copy of just that file instead,
// through the copy's name under /proc/self/fd. Files that are not MIDI pass untouched.
class MidiSource {
public:
    // The parser loads a whole song into memory; a "MIDI file" beyond this is no song.
    static constexpr std::uint64_t kMaxBytes = 64 << 20;

    // From what the open's probe read of a file that passed its checks.
    explicit MidiSource(const FileProbe& file);

    // kOk, or kErrNotMediaFile for a MIDI file the parser must not see.
    Result Check() const { return result_; }
    // Whether the file's first bytes are a MIDI file's (bare or RIFF-wrapped).
    bool IsMidi() const { return midi_; }
    // The URI to open instead of the file's own, or empty.
    const std::string& Uri() const { return uri_; }
    // Holds the copy open; whoever reads Uri() keeps this for as long as it may (re)open it.
    std::shared_ptr<const void> Backing() const { return backing_; }

private:
    void MakeCopy(std::span<const std::uint8_t> smf);

    bool midi_ = false;
    Result result_ = kOk;
    std::string uri_;
    std::shared_ptr<const void> backing_;
};

}  // namespace mci
