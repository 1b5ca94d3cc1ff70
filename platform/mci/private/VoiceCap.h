#pragma once

#include <QString>

#include <string>

namespace mci {

// How many voices the synthesiser may sound at once with a given soundfont: as many as the
// notes a General MIDI player keeps sounding need in the font's most layered preset, so that
// a chord does not cut the release tails of the notes before it, and no more, since a cap
// far above what a tune reaches only lets its quietest tails ring on at full cost.
class VoiceCap {
public:
    // Notes a General MIDI player keeps sounding: the standard asks for 24, players give 32.
    static constexpr int kNotes = 32;
    // Bounds: a font of one voice a note still leaves room for release tails beside 32
    // notes; the most is the synthesiser's own default, which also serves a font whose
    // presets cannot be read.
    static constexpr int kFewest = 64;
    static constexpr int kMost = 256;

    struct Choice {
        int voices = kMost;
        // The most voices one note-on starts in the font; 0 when that is unknown.
        int perNote = 0;
        // Why it is unknown: a sentence naming the font, for the log.
        QString fault;
    };

    // For the font at `path`, read once per file while it stays the same (size and time of
    // change); logged through the open category when read. Streaming threads, any thread.
    static Choice For(const std::string& path);
    // The same, read every time: what For() keeps.
    static Choice Read(const std::string& path);
};

}  // namespace mci
