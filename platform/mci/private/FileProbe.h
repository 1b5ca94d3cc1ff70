#pragma once

#include "mci/Mci.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mci {

// One look at a file the user gave, before any pipeline is built: the name is checked, so
// that the common mistakes get a specific answer instead of a decoder's guess, and the file
// is opened once and what every check needs is read from it. The checks then run on those
// bytes; nothing else opens the file before GStreamer does.
class FileProbe {
public:
    // The first bytes that every check looks at: the AVI stream headers, the content sniff's
    // head, a MIDI file's announcement.
    static constexpr std::size_t kHeadBytes = 64 * 1024;

    // The name as the file system holds it: any bytes at all. Blocks for the stat, the open
    // and the reads, a MIDI file's being the whole file.
    explicit FileProbe(QByteArray fileName);

    // kOk, or why the name cannot be opened as a local media file.
    Result Check() const { return result_; }
    // The URI for the source element; empty if GStreamer cannot express the name.
    std::string Uri() const;
    // The file's size as opened.
    std::uint64_t Size() const { return size_; }
    // What was read: the first kHeadBytes, or the whole file where those announce MIDI and
    // it holds no more than MidiSource::kMaxBytes. Empty unless Check() is kOk.
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    // The first kHeadBytes of them.
    std::span<const std::uint8_t> Head() const;
    // Whether the file is an AVI file whose index cannot describe its data (AviIndexCheck).
    bool AviIndexDamaged() const { return aviIndexDamaged_; }

private:
    Result Probe();
    Result ReadFrom(int fd);
    void ReadOn(int fd, std::uint64_t limit);

    QByteArray name_;
    Result result_ = kOk;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> bytes_;
    bool aviIndexDamaged_ = false;
};

}  // namespace mci
