#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mci {

// Walks a Standard MIDI File (bare, or wrapped in a RIFF 'RMID' file) the way the MIDI
// parser will walk it, before the parser sees a byte. That parser trusts the chunk lengths
// and event lengths it reads: a chunk that claims more bytes than the file holds, a length
// that wraps, or an event cut off at the end of its track makes it read outside its buffer
// (and crash), and an event it cannot size makes it loop for ever. What would do either is
// refused; what real files get wrong harmlessly (fewer tracks than the header declares,
// bytes after the last track, a track without its end-of-track event) is accepted, and the
// bytes after the last whole chunk are left out of what the parser is given, since it
// fails on them. The parser's work grows with the square of the tracks: a file of more
// tracks than its events can need, which would keep the parser seconds before the first
// note, is refused too, and so is a file in which the parser would find no track at all.
//
// Pure: no I/O, no allocation, any bytes at all; safe to fuzz.
class MidiFileCheck {
public:
    enum class Verdict { NotMidi, Playable, Damaged, TooManyTracks };
    struct Outcome {
        Verdict verdict = Verdict::NotMidi;
        // Playable only: the bytes of the bare Standard MIDI File to hand the parser, from
        // its header chunk to the end of its last whole chunk.
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // Whether the first bytes announce a MIDI file, bare or wrapped (12 bytes are enough).
    static bool LooksLikeMidi(std::span<const std::uint8_t> head);
    static Outcome Check(std::span<const std::uint8_t> file);

    // What the parser does with a song of `tracks` tracks and `events` events in them,
    // counted in looks at a track: under a nanosecond each here (65,535 tracks of one event
    // each, 6.4e9 of them, kept an open 5.3 s).
    static std::uint64_t ParserSteps(std::uint64_t tracks, std::uint64_t events);
    // A few tenths of a second at most: real songs, even of thousands of tracks, need a
    // fraction of it (3,000 tracks of 4 events each take 4e7).
    static constexpr std::uint64_t kMostParserSteps = std::uint64_t(1) << 27;
};

}  // namespace mci
