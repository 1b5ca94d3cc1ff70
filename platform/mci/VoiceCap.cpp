#include "VoiceCap.h"

#include "Log.h"
#include "PresetZones.h"
#include "core/ByteReader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>

namespace mci {

namespace {

// A font's preset data is at most some megabytes (its record indices are 16 bits wide); a
// list declaring more is damage, not a font worth a read of that size.
constexpr std::uint32_t kMostPresetBytes = 16u << 20;
// The lists INFO, sdta and pdta, and a few chunks besides, as SoundFont::IsWhole tolerates.
constexpr int kMostChunks = 16;

// The body of the top-level "pdta" list, after its type, or a fault. Only chunk headers are
// read on the way: the samples before it are most of the file.
const char* ReadPresetData(QFile& file, QByteArray& into) {
    const auto readAt = [&file](std::uint64_t at, std::uint8_t(&bytes)[12]) {
        return file.seek(qint64(at)) && file.read(reinterpret_cast<char*>(bytes), 12) == 12;
    };
    std::uint8_t head[12];
    if (!readAt(0, head)) return "too short for a soundfont";
    ByteReader form(head);
    if (!form.Matches(0, "RIFF") || !form.Matches(8, "sfbk")) return "not a soundfont";
    const std::uint64_t end = 8 + std::uint64_t(form.Le32(4));
    if (end > std::uint64_t(file.size())) return "cut short";
    std::uint64_t at = 12;
    for (int i = 0; i < kMostChunks && at + 12 <= end; ++i) {
        std::uint8_t bytes[12];
        if (!readAt(at, bytes)) return "unreadable";
        ByteReader header(bytes);
        const std::uint32_t size = header.Le32(4);
        if (size > end - at - 8) return "a chunk runs past the end of the font";
        if (header.Matches(0, "LIST") && header.Matches(8, "pdta")) {
            if (size < 4) return "a preset list with no type";
            if (size > kMostPresetBytes) return "preset data too large to be real";
            into = file.read(qint64(size) - 4);
            return into.size() == qint64(size) - 4 ? nullptr : "unreadable preset data";
        }
        at += 8 + std::uint64_t(size) + (size & 1);
    }
    return "no preset data";
}

struct Kept {
    qint64 size = 0;
    QDateTime changed;
    VoiceCap::Choice choice;
};

// Process-wide, under `keptMutex`; a process meets one or two fonts.
std::mutex keptMutex;
std::map<std::string, Kept> kept;
constexpr std::size_t kMostKept = 8;

}  // namespace

VoiceCap::Choice VoiceCap::Read(const std::string& path) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    QByteArray presets;
    const char* fault =
        file.open(QIODevice::ReadOnly) ? ReadPresetData(file, presets) : "unreadable";
    PresetZones::Reading reading;
    if (!fault) {
        reading = PresetZones::MostVoicesPerNote(
            ByteReader(std::span(reinterpret_cast<const std::uint8_t*>(presets.constData()),
                                 std::size_t(presets.size()))));
        fault = reading.fault;
    }
    Choice choice;
    if (fault) {
        choice.fault = QStringLiteral(
                           "The soundfont %1 does not say how many voices a note "
                           "needs (%2); the synthesiser keeps its own %3 voices.")
                           .arg(name, QLatin1String(fault))
                           .arg(kMost);
        return choice;
    }
    choice.perNote = reading.voices;
    choice.voices = std::clamp(reading.voices * kNotes, kFewest, kMost);
    return choice;
}

VoiceCap::Choice VoiceCap::For(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const qint64 size = info.size();
    const QDateTime changed = info.lastModified();
    {
        const std::lock_guard lock(keptMutex);
        const auto found = kept.find(path);
        if (found != kept.end() && found->second.size == size && found->second.changed == changed)
            return found->second.choice;
    }
    QElapsedTimer timer;
    timer.start();
    Choice choice = Read(path);
    const qint64 us = timer.nsecsElapsed() / 1000;
    if (choice.perNote)
        qCDebug(lcOpen) << "soundfont" << path.c_str() << "starts at most" << choice.perNote
                        << "voices a note: the synthesiser gets" << choice.voices
                        << "voices, read in" << us << "us";
    else
        qCWarning(lcOpen).noquote() << choice.fault;
    const std::lock_guard lock(keptMutex);
    if (kept.size() >= kMostKept) kept.clear();
    kept[path] = Kept{size, changed, choice};
    return choice;
}

}  // namespace mci
