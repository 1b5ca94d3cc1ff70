// tulvex_samples OUTDIR: writes the sample files we make ourselves into OUTDIR: chime.wav, tune.mid
// and tune-pcm.wav, the tune as sound, which the build encodes into the MP3. Deterministic.
#include "Synth.h"
#include "Writers.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    using namespace samples;
    if (!WriteWav(dir + "/chime.wav", Chime()) || !WriteMidi(dir + "/tune.mid", Tune()) ||
        !WriteWav(dir + "/tune-pcm.wav", RenderTune())) {
        std::fprintf(stderr, "cannot write the samples into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
