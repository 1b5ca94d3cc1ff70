#pragma once

#include "mci/Mci.h"

#include <QByteArray>

#include <memory>
#include <string>

namespace mci {

// What the MIDI parser is given for a file. A MIDI file is read and checked first
// (MidiFileCheck); a damaged one never reaches the parser. When the file holds more than the
// bare Standard MIDI File the parser can read (a RIFF wrapper, bytes after its last chunk),
// the parser reads an in-memory copy of just that file instead, through the copy's name
// under /proc/self/fd. Files that are not MIDI pass untouched.
class MidiSource {
public:
    // `fileName` as the file system holds it, already known to be a readable regular file.
    explicit MidiSource(const QByteArray& fileName);

    // kOk, or kErrNotMediaFile for a MIDI file the parser must not see.
    Result Check() const { return result_; }
    // The URI to open instead of the file's own, or empty.
    const std::string& Uri() const { return uri_; }
    // Holds the copy open; whoever reads Uri() keeps this for as long as it may (re)open it.
    std::shared_ptr<const void> Backing() const { return backing_; }

private:
    void MakeCopy(const QByteArray& smf);

    Result result_ = kOk;
    std::string uri_;
    std::shared_ptr<const void> backing_;
};

}  // namespace mci
