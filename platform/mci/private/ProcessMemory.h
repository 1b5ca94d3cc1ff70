#pragma once

#include "mci/Mci.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace mci {

// What the process may still reserve of its address space under its limits (RLIMIT_AS for
// every mapping, RLIMIT_DATA for the private writable ones), against what an open needs.
//
// GLib ends the process when an allocation fails (g_malloc's failure is fatal by design,
// and its report of the failure allocates again on the failing streaming thread), and a
// streaming thread is where an open allocates most. Nothing past the start of a pipeline
// can be rescued, so an open is refused before it, while the process still has room to
// say why.
class ProcessMemory {
public:
    // Bytes left under the tighter limit; nullopt when neither limit is set (or the kernel
    // does not say what the process holds), which is "no limit known", never a number.
    static std::optional<std::uint64_t> Headroom();
    // kErrOutOfMemory when the headroom is known and below what an open of a file of that
    // kind reserves.
    static Result CheckBeforeOpen(bool video);
    // After an open that shows a picture: the decoders' libraries stay mapped for the rest
    // of the process, so later videos need less.
    static void NoteVideoOpened();

    // What one open reserves at most once the process is bounded (BoundProcessMemory), with
    // room to spare: the streaming threads' stacks, the decoder's buffers, the sound
    // server's connection, GStreamer itself on the first open. Measured from a process that
    // had opened nothing: WAV 33 MB, MP3 38, MIDI 60 (the soundfont); a video 234, most of
    // it the decoders' libraries, which a later video finds mapped.
    static constexpr std::uint64_t kAudioReserve = std::uint64_t{128} << 20;
    static constexpr std::uint64_t kFirstVideoReserve = std::uint64_t{384} << 20;
    static constexpr std::uint64_t kVideoReserve = std::uint64_t{192} << 20;
};

}  // namespace mci
