// libFuzzer target: the soundfont's preset reader, which sizes the synthesiser's voice cap.
// The input is a whole font file, read from a memory file as the layer reads one from disk
// (the walk to its preset data by chunk headers, then the zones), and its bytes are also
// read as preset data alone. Either answers a count within its bounds or says why not;
// anything else is a finding, and so is a read outside the input, which the sanitizers see.
#include "PresetZones.h"
#include "VoiceCap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// One memory file for the whole run, rewritten for each input.
int File() {
    static const int fd = memfd_create("font.sf2", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const mci::PresetZones::Reading zones =
        mci::PresetZones::MostVoicesPerNote(ByteReader(std::span(data, size)));
    Require((zones.voices > 0) != (zones.fault != nullptr));

    const int fd = File();
    Require(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size));
    const mci::VoiceCap::Choice choice = mci::VoiceCap::Read("/proc/self/fd/" + std::to_string(fd));
    Require(choice.perNote >= 0 && (choice.perNote > 0) == choice.fault.isEmpty());
    Require(choice.voices >= mci::VoiceCap::kFewest && choice.voices <= mci::VoiceCap::kMost);
    return 0;
}
