#pragma once
// The kinds of sound file that the real programs must play to their end: MP3 as real
// encoders write it, most with no header that tells its length, MPEG audio of the other
// versions and layers, a file behind a big tag, ADPCM WAV, and the sample the build ships.
// Each is heard on the test sink from its first sound; the checks are the same for both
// programs.
#include "HeardPlay.h"
#include "SinkRecording.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace heard_kinds {

struct Kind {
    const char* file;  // a generated fixture, or "sample:" and a file the build ships
    double seconds;    // of sound, as made; an MP3 encoder's padding is silence
};

inline void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.file;
}

// Each fixture holds 2 s of a 440 Hz sine (the ADPCM one 4 s); the sample tune's last note
// sounds until 6.4 s.
inline constexpr Kind kKinds[] = {
    {"cbr-noinfo.mp3", 2.0}, {"vbr-xing.mp3", 2.0}, {"vbr-noheader.mp3", 2.0},
    {"mpeg2.mp3", 2.0},      {"mpeg25.mp3", 2.0},   {"layer2.mp2", 2.0},
    {"picture.mp3", 2.0},    {"adpcm.wav", 4.0},    {"sample:tune.mp3", 6.4},
};

inline const Kind& KindNamed(const char* file) {
    for (const Kind& kind : kKinds)
        if (std::strcmp(kind.file, file) == 0) return kind;
    std::abort();
}

// The path a user types into the open dialog: whole, since the dialog reads a relative one
// from the folder it shows.
inline QString PathOf(const Kind& kind) {
    const std::string name = kind.file;
    const char* bin = std::getenv("TULVEX_BIN");
    const QString path = name.rfind("sample:", 0) != 0
                             ? QString::fromStdString(testing_support::Fixture(name))
                             : QString::fromLocal8Bit(bin ? bin : "bin") +
                                   "/../share/tulvex/samples/" +
                                   QString::fromStdString(name.substr(7));
    return QFileInfo(path).absoluteFilePath();
}

// Kept past the file's end, to hear that silence follows it.
constexpr double kAfterSeconds = 1.0;

// Waits until the kind's length and kAfterSeconds have been heard from the play's first
// sound, doing `meanwhile` between looks at the recording; false if that never comes.
inline bool WaitToTheEnd(testing_support::HeardPlay& heard, const Kind& kind,
                         const std::function<void()>& meanwhile = {}) {
    // The play may start late on a loaded machine; the wait is for the sound, not a time.
    const int timeoutMs = int((kind.seconds + kAfterSeconds) * 1000) + 15000;
    return testing_support::WaitFor(
        [&] {
            if (meanwhile) meanwhile();
            return heard.HeardFor(kind.seconds + kAfterSeconds);
        },
        timeoutMs);
}

// Sound up to the file's end, and silence over the second recorded past it: what was heard
// runs from the first sound to the last. The bounds allow for a decoder's and a resampler's
// ring at the edges and for a stall of a loaded machine; a play cut short, or one that goes
// on or starts again, falls outside them.
inline void ExpectHeardToItsEnd(const testing_support::HeardPlay& heard, const Kind& kind) {
    const double end = kind.seconds;
    std::printf("%s: %.3f s heard of %.1f s\n", kind.file, heard.SoundLength(), end);
    ASSERT_TRUE(heard.Heard()) << kind.file << " was not heard at all";
    EXPECT_GT(heard.LoudestDb(end - 0.5, 0.4), testing_support::kHeardDb)
        << "the half second before the end of " << kind.file << " was silent";
    EXPECT_GE(heard.SoundLength(), end - 0.1) << kind.file << " ended early";
    EXPECT_LE(heard.SoundLength(), end + 0.3) << "sound after the end of " << kind.file;
}

}  // namespace heard_kinds
