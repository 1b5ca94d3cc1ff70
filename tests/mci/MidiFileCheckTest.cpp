// The MIDI file check over crafted files held in memory: each ends in a clean refusal or in
// the bytes the parser is to be given.
#include "MidiFileCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mci::MidiFileCheck;
using Verdict = MidiFileCheck::Verdict;
using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

Bytes Le32(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// A chunk whose length field says `claimed` (by default, the truth).
Bytes Chunk(const std::string& tag, const Bytes& body, std::int64_t claimed = -1) {
    return Text(tag) + Be32(claimed < 0 ? std::uint32_t(body.size()) : std::uint32_t(claimed)) +
           body;
}

Bytes Header(std::uint16_t format, std::uint16_t tracks) {
    return Chunk("MThd",
                 {0, std::uint8_t(format), std::uint8_t(tracks >> 8), std::uint8_t(tracks), 0, 96});
}

const Bytes kEnd = {0x00, 0xff, 0x2f, 0x00};
// Program change, then a note on and its note off by running status (velocity 0).
const Bytes kNotes = {0x00, 0xc0, 0x00, 0x00, 0x90, 0x3c, 0x64, 0x60, 0x3c, 0x00};

Bytes Smf(const Bytes& track, std::uint16_t declared = 1) {
    return Header(declared > 1 ? 1 : 0, declared) + Chunk("MTrk", track);
}

Bytes Rmid(const Bytes& inside, const Bytes& before = {}, std::int64_t riffClaim = -1) {
    const Bytes body =
        Text("RMID") + before + Text("data") + Le32(std::uint32_t(inside.size())) + inside;
    return Text("RIFF") +
           Le32(riffClaim < 0 ? std::uint32_t(body.size()) : std::uint32_t(riffClaim)) + body;
}

struct Case {
    const char* name;
    Bytes file;
    Verdict verdict;
    std::size_t begin = 0;
    std::size_t end = 0;  // Playable: 0 means the whole file
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Bytes kSong = Smf(kNotes + kEnd);

// `times` copies of `part`, appended in place: every test's start builds the table.
Bytes Repeated(const Bytes& part, int times) {
    Bytes all;
    all.reserve(part.size() * std::size_t(times));
    for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `count` tracks declared and present, each holding `track`.
Bytes Tracks(std::uint16_t count, const Bytes& track) {
    return Header(1, count) + Repeated(Chunk("MTrk", track), count);
}

std::vector<Case> Cases() {
    return {
        // Playable as they are.
        {"Plain", kSong, Verdict::Playable},
        {"RunningStatusAcrossAMetaEvent",
         Smf(kNotes + Bytes{0x00, 0xff, 0x01, 0x02, 'h', 'i', 0x10, 0x3e, 0x64} + kEnd),
         Verdict::Playable},
        {"SysexAndEscape",
         Smf(Bytes{0x00, 0xf0, 0x03, 0x7e, 0x09, 0xf7, 0x00, 0xf7, 0x01, 0x01} + kNotes + kEnd),
         Verdict::Playable},
        {"FourByteDeltaTime", Smf(Bytes{0xff, 0xff, 0xff, 0x7f, 0x90, 0x3c, 0x64} + kEnd),
         Verdict::Playable},
        {"FewerTracksThanDeclared", Smf(kNotes + kEnd, 3), Verdict::Playable},
        {"NoEndOfTrack", Smf(kNotes + Bytes{0x00, 0x80, 0x3c, 0x40}), Verdict::Playable},
        {"LongerHeaderChunk",
         Chunk("MThd", {0, 0, 0, 1, 0, 96, 0xaa, 0xbb}) + Chunk("MTrk", kNotes + kEnd),
         Verdict::Playable},
        {"UnknownChunkBetween",
         Header(1, 2) + Chunk("MTrk", kEnd) + Chunk("XFIH", {1, 2, 3}) +
             Chunk("MTrk", kNotes + kEnd),
         Verdict::Playable},
        // A damaged chunk past the declared count is never parsed.
        {"DamagedUndeclaredTrack", Smf(kNotes + kEnd) + Chunk("MTrk", {0x00, 0x90, 0x3c}),
         Verdict::Playable},
        // Playable once what follows the last whole chunk is left out.
        {"TrailingBytes", kSong + Bytes{0x00, 0x00, 0x0a}, Verdict::Playable, 0, kSong.size()},
        {"TrailingChunkPastTheEnd", kSong + Text("junk") + Be32(1000) + Bytes{1, 2},
         Verdict::Playable, 0, kSong.size()},
        {"Rmid", Rmid(kSong), Verdict::Playable, 20, 20 + kSong.size()},
        {"RmidAfterAnOddChunk", Rmid(kSong, Text("LIST") + Le32(3) + Bytes{1, 2, 3, 0}),
         Verdict::Playable, 32, 32 + kSong.size()},
        {"RmidClaimingMoreThanTheFile", Rmid(kSong, {}, 100000), Verdict::Playable, 20,
         20 + kSong.size()},
        {"RmidWithTrailingBytes", Rmid(kSong + Bytes{0, 0}), Verdict::Playable, 20,
         20 + kSong.size()},

        // Refused: each would make the parser read outside its data, or never move on.
        {"TrackPastTheEnd", Header(0, 1) + Chunk("MTrk", kNotes + kEnd, 0x100), Verdict::Damaged},
        {"TrackLengthThatWraps", Header(0, 1) + Chunk("MTrk", kNotes + kEnd, 0xffffffff),
         Verdict::Damaged},
        {"TrackLengthNearlyWrapping", Header(0, 1) + Chunk("MTrk", kNotes + kEnd, 0xfffffff8),
         Verdict::Damaged},
        {"ShortHeaderChunk", Chunk("MThd", {0, 0, 0, 1}) + Chunk("MTrk", kEnd), Verdict::Damaged},
        {"HeaderCutOff", Text("MThd") + Be32(6) + Bytes{0, 0}, Verdict::Damaged},
        {"HeaderPastTheEnd", Chunk("MThd", {0, 0, 0, 1, 0, 96}, 0x7fffffff), Verdict::Damaged},
        {"DataByteWithoutRunningStatus", Smf(Bytes{0x00, 0x3c, 0x64} + kEnd), Verdict::Damaged},
        {"NoteCutOffByTheTrackEnd", Smf(kNotes + Bytes{0x00, 0x90, 0x3c}), Verdict::Damaged},
        {"RunningStatusCutOff", Smf(kNotes + Bytes{0x00, 0x3c}), Verdict::Damaged},
        // The parser reads a byte past such an event: found by fuzzing the open path.
        {"RunningStatusEndsTheTrack", Smf(kNotes), Verdict::Damaged},
        {"RunningProgramChangeEndsTheTrack", Smf(Bytes{0x00, 0xc0, 0x00, 0x40, 0x00}),
         Verdict::Damaged},
        {"DeltaTimeWithoutEvent", Smf(kNotes + Bytes{0x10}), Verdict::Damaged},
        {"DeltaTimeCutOff", Smf(kNotes + Bytes{0x81}), Verdict::Damaged},
        {"FiveByteDeltaTime", Smf(Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3c, 0x64} + kEnd),
         Verdict::Damaged},
        {"MetaPastTheTrack", Smf(kNotes + Bytes{0x00, 0xff, 0x01, 0x20, 'x'}), Verdict::Damaged},
        {"MetaLengthCutOff", Smf(kNotes + Bytes{0x00, 0xff, 0x01, 0x81}), Verdict::Damaged},
        {"MetaWithoutType", Smf(kNotes + Bytes{0x00, 0xff}), Verdict::Damaged},
        {"ShortTempo", Smf(Bytes{0x00, 0xff, 0x51, 0x02, 0x07, 0xa1} + kEnd), Verdict::Damaged},
        {"SysexPastTheTrack", Smf(Bytes{0x00, 0xf0, 0x7f, 0x01} + kEnd), Verdict::Damaged},
        {"SysexLengthMissing", Smf(kNotes + Bytes{0x00, 0xf0}), Verdict::Damaged},
        {"SystemCommonStatus", Smf(Bytes{0x00, 0xf1, 0x00} + kEnd), Verdict::Damaged},
        {"RealTimeStatus", Smf(Bytes{0x00, 0xf8} + kEnd), Verdict::Damaged},
        // The parser reads on after the end-of-track event.
        {"DamageAfterEndOfTrack", Smf(kEnd + Bytes{0x00, 0x90}), Verdict::Damaged},
        {"SecondTrackPastTheEnd", Header(1, 2) + Chunk("MTrk", kEnd) + Chunk("MTrk", kEnd, 99),
         Verdict::Damaged},
        {"RmidWithoutData", Text("RIFF") + Le32(12) + Text("RMIDLIST") + Le32(0), Verdict::Damaged},
        {"RmidHoldingNoMidi", Rmid(Text("not a song at all")), Verdict::Damaged},
        {"RmidHoldingADamagedSong", Rmid(Header(0, 1) + Chunk("MTrk", kEnd, 50)), Verdict::Damaged},

        // Nothing the parser would play: no track at all, or none that it reads.
        {"NoTrack", Header(0, 1), Verdict::Damaged},
        {"NoTrackDeclared", Header(0, 0) + Chunk("MTrk", kNotes + kEnd), Verdict::Damaged},
        // A reader skips the length the header claims, into the track and on through garbage.
        {"HeaderLengthRunningIntoTheTrack",
         Chunk("MThd", {0, 0, 0, 1, 0, 96}, 100) + Chunk("MTrk", Repeated(kNotes, 12) + kEnd),
         Verdict::Damaged},
        // The parser's work grows with the square of the tracks, whatever they hold.
        {"TracksOfNothing", Tracks(65535, kEnd), Verdict::TooManyTracks},
        {"ThousandsOfTracksOfNotes", Tracks(3000, kNotes + kEnd), Verdict::Playable},

        // Not MIDI at all: left to the pipeline.
        {"Empty", {}, Verdict::NotMidi},
        {"Wave", Text("RIFF") + Le32(4) + Text("WAVE"), Verdict::NotMidi},
        {"HeaderTagOnly", Text("MTh"), Verdict::NotMidi},
    };
}

class MidiCheck : public ::testing::TestWithParam<Case> {};

TEST_P(MidiCheck, EndsCleanly) {
    const Case& c = GetParam();
    const MidiFileCheck::Outcome outcome = MidiFileCheck::Check(c.file);
    ASSERT_EQ(outcome.verdict, c.verdict);
    if (c.verdict != Verdict::Playable) return;
    EXPECT_EQ(outcome.begin, c.begin);
    EXPECT_EQ(outcome.end, c.end ? c.end : c.file.size());
    // What the parser is given is itself a whole file, and the check's fixed point.
    const std::span<const std::uint8_t> given(c.file.data() + outcome.begin,
                                              outcome.end - outcome.begin);
    const MidiFileCheck::Outcome again = MidiFileCheck::Check(given);
    EXPECT_EQ(again.verdict, Verdict::Playable);
    EXPECT_EQ(again.end, given.size());
}

INSTANTIATE_TEST_SUITE_P(Files, MidiCheck, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A song cut anywhere: inside a chunk it is refused (the chunk claims more than is left);
// between chunks, or inside the next chunk's header, it plays as far as its last whole chunk,
// once that is a track.
TEST(MidiCheckCuts, EveryCutOfASongIsRefusedOrPlaysItsWholeChunks) {
    const Bytes header = Header(1, 2);
    const Bytes tempo = Chunk("MTrk", Bytes{0x00, 0xff, 0x51, 0x03, 7, 0xa1, 0x20} + kEnd);
    const Bytes notes = Chunk("MTrk", kNotes + Bytes{0x00, 0xf0, 0x02, 0x01, 0xf7} + kEnd);
    const Bytes song = header + tempo + notes;
    // A header alone holds nothing to play.
    const std::vector<std::size_t> bounds = {header.size() + tempo.size(), song.size()};
    for (std::size_t size = 0; size <= song.size(); ++size) {
        const MidiFileCheck::Outcome outcome =
            MidiFileCheck::Check(std::span<const std::uint8_t>(song.data(), size));
        std::size_t whole = 0;
        for (std::size_t b : bounds)
            if (b <= size) whole = b;
        const bool playable = whole > 0 && size - whole < 8;
        if (size < 4) {
            EXPECT_EQ(outcome.verdict, Verdict::NotMidi) << "cut at " << size;
        } else if (playable) {
            EXPECT_EQ(outcome.verdict, Verdict::Playable) << "cut at " << size;
            EXPECT_EQ(outcome.end, whole) << "cut at " << size;
        } else {
            EXPECT_EQ(outcome.verdict, Verdict::Damaged) << "cut at " << size;
        }
    }
}

}  // namespace
