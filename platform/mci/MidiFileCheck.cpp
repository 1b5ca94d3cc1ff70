#include "MidiFileCheck.h"

#include "core/ChunkReader.h"

#include <optional>

namespace mci {

namespace {

using Bytes = std::span<const std::uint8_t>;

// A variable-length quantity at `pos`: at most four bytes, the last without its top bit, all
// inside the track. The parser reads four bytes whatever the track holds.
std::optional<std::uint32_t> ReadQuantity(Bytes track, std::size_t& pos) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && pos < track.size(); ++i) {
        const std::uint8_t byte = track[pos++];
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

// The bytes after a status byte that carry a variable length and then that many bytes.
bool SkipCounted(Bytes track, std::size_t& pos) {
    const std::optional<std::uint32_t> length = ReadQuantity(track, pos);
    if (!length || *length > track.size() - pos) return false;
    pos += *length;
    return true;
}

bool SkipMeta(Bytes track, std::size_t& pos) {
    ++pos;  // the status
    if (pos >= track.size()) return false;
    const std::uint8_t type = track[pos++];
    const std::optional<std::uint32_t> length = ReadQuantity(track, pos);
    if (!length || *length > track.size() - pos) return false;
    // The parser reads a tempo's three bytes whatever length the event gives.
    constexpr std::uint8_t kTempo = 0x51;
    if (type == kTempo && *length < 3) return false;
    pos += *length;
    return true;
}

int ChannelDataBytes(std::uint8_t event) {
    switch (event & 0xf0) {
        case 0xc0:
        case 0xd0:
            return 1;
        case 0x80:
        case 0x90:
        case 0xa0:
        case 0xb0:
        case 0xe0:
            return 2;
        default:
            return -1;
    }
}

// One track as the parser walks it: every event after its delta time, including what
// follows an end-of-track event (the parser reads on to the chunk's end). Running status
// follows the parser too: any status below 0xf8 sets it, meta events leave it. Counts the
// events into `events`.
bool TrackIsSound(Bytes track, std::uint64_t& events) {
    constexpr std::uint8_t kNone = 0;
    std::uint8_t running = kNone;
    std::size_t pos = 0;
    while (pos < track.size()) {
        ++events;
        if (!ReadQuantity(track, pos)) return false;  // the delta time
        if (pos >= track.size()) return false;        // a delta time with no event
        const std::uint8_t status = track[pos];
        const std::uint8_t event = status & 0x80 ? status : running;
        if (event == kNone) return false;
        if (event == 0xff) {
            if (!SkipMeta(track, pos)) return false;
            continue;
        }
        if (event == 0xf0 || event == 0xf7) {
            ++pos;  // the status, or (running) the byte the parser takes for it
            if (!SkipCounted(track, pos)) return false;
        } else {
            const int data = ChannelDataBytes(event);
            if (data < 0) return false;  // a status the parser cannot size
            const std::size_t size = std::size_t(data) + (status & 0x80 ? 1 : 0);
            // In running status the parser copies the event as if it had its status byte,
            // from the first data byte on: one byte more than the event holds, which must
            // still lie inside the track.
            const std::size_t read = std::size_t(data) + 1;
            if (read > track.size() - pos) return false;
            pos += size;
        }
        running = event;
    }
    return true;
}

// The chunks of a bare file: the header first, then chunks each inside the file. The first
// `declared` track chunks are what the parser plays and are walked event by event; any bytes
// after the last whole chunk are left out, unless they start a track or header chunk that
// runs past the end, which is a cut-off file. A file in which the parser finds no track has
// nothing to play: damaged too (a header whose length runs into the track, say).
MidiFileCheck::Outcome CheckSmf(ByteReader smf) {
    using Verdict = MidiFileCheck::Verdict;
    constexpr std::uint32_t kMinHeader = 6;
    if (!smf.Matches(0, "MThd") || smf.Size() < 8 + kMinHeader || smf.Be32(4) < kMinHeader)
        return {Verdict::Damaged};
    const std::uint32_t declared = smf.Be16(10);
    std::uint32_t tracks = 0;
    std::uint64_t events = 0;
    std::uint64_t end = smf.Offset();
    // A chunk past the end is given cut, since only the parser's own chunks must be whole.
    ChunkReader chunks(smf, ChunkReader::Layout::Smf, ChunkReader::PastEnd::Cut);
    while (const auto chunk = chunks.Next()) {
        const bool ours = chunk->id == "MTrk" || chunk->id == "MThd";
        if (chunk->Cut()) {
            if (ours) return {Verdict::Damaged};
            break;  // trailing bytes
        }
        // The first chunk is the header, checked above.
        if (chunk->id == "MTrk" && tracks < declared) {
            ++tracks;
            if (!TrackIsSound(chunk->body.Bytes(), events)) return {Verdict::Damaged};
        }
        end = chunk->body.Offset() + chunk->size;
    }
    if (tracks == 0) return {Verdict::Damaged};
    if (MidiFileCheck::ParserSteps(tracks, events) > MidiFileCheck::kMostParserSteps)
        return {Verdict::TooManyTracks};
    return {Verdict::Playable, std::size_t(smf.Offset()), std::size_t(end)};
}

// A RIFF 'RMID' file: the bare file is the content of its 'data' chunk. Sizes past the end
// of the file are tolerated as far as the bare file inside is whole.
MidiFileCheck::Outcome CheckRmid(ByteReader file) {
    ChunkReader chunks(file.From(12), ChunkReader::Layout::Riff, ChunkReader::PastEnd::Cut);
    while (const auto chunk = chunks.Next())
        if (chunk->id == "data") return CheckSmf(chunk->body);
    return {MidiFileCheck::Verdict::Damaged};
}

}  // namespace

bool MidiFileCheck::LooksLikeMidi(std::span<const std::uint8_t> head) {
    const ByteReader bytes(head);
    return bytes.Matches(0, "MThd") || (bytes.Matches(0, "RIFF") && bytes.Matches(8, "RMID"));
}

// The parser appends each track to a list it walks to the end (half a walk of the tracks
// per track), and finds each next event by looking at every track (a walk per event, at
// least: per distinct time, the same when the tracks are busy).
std::uint64_t MidiFileCheck::ParserSteps(std::uint64_t tracks, std::uint64_t events) {
    return tracks * tracks / 2 + events * tracks;
}

MidiFileCheck::Outcome MidiFileCheck::Check(std::span<const std::uint8_t> file) {
    if (!LooksLikeMidi(file)) return {Verdict::NotMidi};
    const ByteReader bytes(file);
    return bytes.Matches(0, "MThd") ? CheckSmf(bytes) : CheckRmid(bytes);
}

}  // namespace mci
