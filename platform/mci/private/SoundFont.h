#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace mci {

// Where a General MIDI soundfont is looked for.
struct SoundFontPlaces {
    // The build's choice (TULVEX_SOUNDFONT), looked at first; empty for none.
    std::string configured;
    // Data directories in order, each looked into at sounds/sf3, sounds/sf2 and soundfonts
    // (Fedora's folder), the same folders the synthesiser's own search reads.
    std::vector<std::string> dataDirs;
};

// The soundfont the synthesiser is given. Named explicitly, because the synthesiser left to
// itself loads whichever file it lists first, which may be a far larger one; and looked for
// before a MIDI file is opened, because without one the synthesiser fails in a way that
// names only a missing decoder of MIDI events. Nothing is kept: a soundfont installed while
// the program runs serves the next open. Any thread.
class SoundFont {
public:
    // The build's choice and the user's and the system's XDG data directories.
    static SoundFontPlaces Usual();
    // The first readable file: the configured one; else the first of the well-known General
    // MIDI names (the system's default-GM link, then the smaller fonts first), each in every
    // folder in order; else the first other .sf3 or .sf2 there by name. Empty when none.
    static std::string Search(const SoundFontPlaces& places);
    // Search over the places every open uses: Usual(), unless a test replaced them.
    static std::string Find();
    // What is missing when Find() finds nothing, for the soundfont error's text: what, where
    // it was looked for, and which package provides one.
    static QString Missing();
    // The same for a font at `path` that is there but damaged.
    static QString Damaged(const std::string& path);
    // Whether the file at `path` is a whole soundfont as far as its chunk headers tell: the
    // synthesiser given a damaged one fails as if the decoder of MIDI events were missing.
    static bool IsWhole(const std::string& path);
    // Whether the file says it is a SoundFont 3, whose samples are compressed and must be
    // decoded as it loads. False for SoundFont 2 and for anything unreadable.
    static bool HasCompressedSamples(const std::string& path);

    // Tests only: the places every open uses from now on (nullopt: Usual() again), so that a
    // test can hide what this machine has.
    static void ReplacePlacesForTests(std::optional<SoundFontPlaces> places);
};

}  // namespace mci
