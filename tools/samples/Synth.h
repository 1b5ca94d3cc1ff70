#pragma once
// The sample files' sound, computed note by note: 44.1 kHz, 16-bit mono PCM.

#include <cstdint>
#include <vector>

namespace samples {

inline constexpr int kRate = 44100;

// One note of a tune: a MIDI key number, its start and length in quarter notes.
struct Note {
    int key;
    int start;
    int length;
};

// The tune the MP3 and the MIDI file both carry, at 120 quarter notes a minute.
const std::vector<Note>& Tune();
inline constexpr int kQuarterMs = 500;

// A bell-like chime: three struck notes with their partials dying away.
std::vector<int16_t> Chime();
// The tune played by a soft plucked voice.
std::vector<int16_t> RenderTune();

}  // namespace samples
