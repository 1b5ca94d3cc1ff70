#include "Writers.h"

#include <algorithm>
#include <fstream>

namespace samples {

namespace {

void Le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

void Be(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xff);
}

// A MIDI variable-length quantity: seven bits a byte, most significant first.
void Vlq(std::string& out, uint32_t value) {
    std::string bytes(1, char(value & 0x7f));
    while (value >>= 7) bytes.insert(bytes.begin(), char(0x80 | (value & 0x7f)));
    out += bytes;
}

bool Save(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file.flush());
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& pcm) {
    const uint32_t data = uint32_t(pcm.size() * 2);
    std::string out = "RIFF";
    Le(out, 36 + data, 4);
    out += "WAVEfmt ";
    Le(out, 16, 4);
    Le(out, 1, 2);  // PCM
    Le(out, 1, 2);  // mono
    Le(out, kRate, 4);
    Le(out, kRate * 2, 4);
    Le(out, 2, 2);
    Le(out, 16, 2);
    out += "data";
    Le(out, data, 4);
    for (int16_t s : pcm) Le(out, uint16_t(s), 2);
    return Save(path, out);
}

bool WriteMidi(const std::string& path, const std::vector<Note>& notes) {
    constexpr int kTicks = 96;
    struct Event {
        uint32_t tick;
        bool on;
        int key;
    };
    std::vector<Event> events;
    for (const Note& n : notes) {
        events.push_back({uint32_t(n.start * kTicks), true, n.key});
        events.push_back({uint32_t((n.start + n.length) * kTicks), false, n.key});
    }
    // At one tick a note's end comes before the next note's start.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
    });
    std::string track;
    track += std::string("\x00\xc0\x00", 3);  // piano
    uint32_t now = 0;
    for (const Event& e : events) {
        Vlq(track, e.tick - now);
        now = e.tick;
        track += char(e.on ? 0x90 : 0x80);
        track += char(e.key);
        track += char(e.on ? 0x60 : 0x40);
    }
    track += std::string("\x00\xff\x2f\x00", 4);  // end of track

    std::string out = "MThd";
    Be(out, 6, 4);
    Be(out, 0, 2);  // format 0
    Be(out, 1, 2);  // one track
    Be(out, kTicks, 2);
    out += "MTrk";
    Be(out, uint32_t(track.size()), 4);
    out += track;
    return Save(path, out);
}

}  // namespace samples
