#pragma once
// The two file formats the sample tool writes itself; the compressed ones come from
// GStreamer's encoders.

#include "Synth.h"

#include <string>

namespace samples {

// A RIFF WAVE file of 16-bit mono PCM at kRate; false when it cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& pcm);
// A Standard MIDI File, format 0, one track: the notes on a piano, 96 ticks a quarter note.
bool WriteMidi(const std::string& path, const std::vector<Note>& notes);

}  // namespace samples
