// libFuzzer target: the media layer's look at a file's bytes before any pipeline is built,
// the MIDI structure check, the AVI stream header check and the content sniff that decides
// whether a video sink is needed. The check must stay inside the bytes and hand the parser a range
// of them that starts with a MIDI header; the sniff must answer for any file.
#include "AviHeaderCheck.h"
#include "ContentSniff.h"
#include "MidiFileCheck.h"

#include <gst/gst.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

void CheckMidi(std::span<const std::uint8_t> bytes) {
    using mci::MidiFileCheck;
    const bool looks =
        MidiFileCheck::LooksLikeMidi(bytes.first(std::min<std::size_t>(12, bytes.size())));
    const MidiFileCheck::Outcome outcome = MidiFileCheck::Check(bytes);
    if (outcome.verdict == MidiFileCheck::Verdict::NotMidi) return;
    if (!looks) std::abort();  // the two disagree on what a MIDI file is
    if (outcome.verdict != MidiFileCheck::Verdict::Playable) return;
    if (outcome.begin > outcome.end || outcome.end > bytes.size()) std::abort();
    if (outcome.end - outcome.begin < 14) std::abort();
    if (std::memcmp(bytes.data() + outcome.begin, "MThd", 4) != 0) std::abort();
}

// The sniff reads by name; a memory file spares the disk.
void Sniff(std::span<const std::uint8_t> bytes) {
    static const int fd = memfd_create("content-sniff", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        std::abort();
    static const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd);
    (void)mci::ContentSniff(name).MayHoldVideo();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    gst_init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckMidi(bytes);
    (void)mci::AviHeaderCheck::Absurd(bytes);
    Sniff(bytes);
    return 0;
}
