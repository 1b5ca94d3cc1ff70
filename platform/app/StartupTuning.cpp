// Measured on Debian 12 with GStreamer 1.22 and FluidSynth 2.3: each choice answers one of
// their defaults, so measure again on another release.
//
// Not here: the synthesiser's OpenMP team. Its size is a setting of each thread (the layer
// makes it on the streaming thread that opens the synthesiser), and the environment cannot
// carry it: Qt's core library brings the OpenMP runtime in (through libb2), which reads
// OMP_NUM_THREADS and OMP_WAIT_POLICY as it loads, before main. Set at start-up they changed
// nothing: a team of a thread a core still formed, and a MIDI open cost 0.38 s of CPU with
// passive waiting asked for, as with no setting at all.
#include "StartupTuning.h"

#include "mci/Mci.h"

namespace {

// MP3 decoders all come at the same marginal rank, so the first by name wins: libav's, which
// spends about twice what mpg123's does on the same frames and hands over planar samples
// that must be interleaved again.
void TuneGStreamer(mci::ProcessTuning& tuning) {
    tuning.PreferDecoder("mpg123audiodec");
}

}  // namespace

void InstallStartupTuning() {
    mci::BoundProcessMemory();
    mci::SetProcessTuning(&TuneGStreamer);
}
