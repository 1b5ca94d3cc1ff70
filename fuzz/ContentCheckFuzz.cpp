// libFuzzer target: the media layer's look at a file's bytes before any pipeline is built,
// the MIDI structure check, the AVI stream header and index checks and the content sniff that
// decides whether a video sink is needed. The check must stay inside the bytes and hand the parser
// a range of them that starts with a MIDI header; the sniff must answer for any file.
#include "AviHeaderCheck.h"
#include "AviIndexCheck.h"
#include "ContentSniff.h"
#include "MidiFileCheck.h"

#include <gst/gst.h>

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

// The index as the probe would read it, from the same bytes instead of the file.
void CheckAviIndex(std::span<const std::uint8_t> bytes) {
    const auto place = mci::AviIndexCheck::Locate(bytes, bytes.size());
    if (!place) return;
    if (place->moviBegin > place->moviEnd || place->moviEnd > bytes.size()) std::abort();
    if (place->index + 8 > bytes.size()) return;
    const std::span<const std::uint8_t> rest = bytes.subspan(std::size_t(place->index + 8));
    (void)mci::AviIndexCheck::Damaged(*place, rest);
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
    CheckAviIndex(bytes);
    (void)mci::ContentSniff(bytes).MayHoldVideo();
    return 0;
}
