#pragma once

#include "core/ByteReader.h"

#include <cstdint>

namespace mci {

// How many voices one note-on can start in a soundfont, read from its preset data: every
// preset zone whose key and velocity ranges hold the note names an instrument, and every zone
// of that instrument whose ranges hold it too starts a voice (a stereo sample is two zones).
// The synthesiser's voice cap is sized from this, since a cap below what the chords of a tune
// need cuts the release tails of the notes before them. Pure and bounded: the bytes are
// outside input. Any thread.
class PresetZones {
public:
    struct Reading {
        // The most voices one note-on starts in any preset; 0 when it could not be read.
        int voices = 0;
        // Why not, when it could not: a sentence, for the log.
        const char* fault = nullptr;
    };

    // `presets` is the body of the font's "pdta" list, after its type: the chunks phdr,
    // pbag, pmod, pgen, inst, ibag, imod, igen and shdr. Only the first three of each level
    // and their generators are read.
    static Reading MostVoicesPerNote(ByteReader presets);
};

}  // namespace mci
