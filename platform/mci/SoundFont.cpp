#include "SoundFont.h"

#include "core/ByteReader.h"

#include <glib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <mutex>
#include <span>

#ifndef TULVEX_SOUNDFONT
#error "TULVEX_SOUNDFONT names the build's soundfont (see platform/mci/CMakeLists.txt)"
#endif

namespace mci {

namespace {

constexpr const char* kFolders[] = {"sounds/sf3", "sounds/sf2", "soundfonts"};

// Debian's names: the links its alternatives system points at the chosen font, then
// TimGM6mb (6 MB) before Fluid R3 (141 MB, twice the open time).
constexpr const char* kKnownNames[] = {"default-GM.sf3", "default-GM.sf2", "TimGM6mb.sf2",
                                       "FluidR3_GM.sf2"};

// Process-wide, under `placesMutex`: what a test put in place of Usual().
std::mutex placesMutex;
std::optional<SoundFontPlaces> replaced;

bool Usable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QStringList Folders(const SoundFontPlaces& places) {
    QStringList folders;
    for (const std::string& dir : places.dataDirs) {
        for (const char* folder : kFolders)
            folders << QDir(QString::fromStdString(dir)).filePath(QLatin1String(folder));
    }
    return folders;
}

SoundFontPlaces Current() {
    const std::lock_guard lock(placesMutex);
    return replaced ? *replaced : SoundFont::Usual();
}

}  // namespace

SoundFontPlaces SoundFont::Usual() {
    SoundFontPlaces places{TULVEX_SOUNDFONT, {g_get_user_data_dir()}};
    for (const gchar* const* dir = g_get_system_data_dirs(); *dir; ++dir)
        places.dataDirs.emplace_back(*dir);
    return places;
}

std::string SoundFont::Search(const SoundFontPlaces& places) {
    const QString configured = QString::fromStdString(places.configured);
    if (!configured.isEmpty() && Usable(configured)) return places.configured;
    const QStringList folders = Folders(places);
    for (const char* name : kKnownNames) {
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(QLatin1String(name));
            if (Usable(path)) return path.toStdString();
        }
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.sf3"), QStringLiteral("*.sf2")},
                                                QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (Usable(dir.filePath(name))) return dir.filePath(name).toStdString();
        }
    }
    return {};
}

std::string SoundFont::Find() {
    return Search(Current());
}

// What provides a General MIDI soundfont on Debian: the one scripts/install-deps.sh installs.
constexpr const char* kPackage = "timgm6mb-soundfont";

QString SoundFont::Missing() {
    const SoundFontPlaces places = Current();
    QStringList dirs;
    for (const std::string& dir : places.dataDirs) dirs << QString::fromStdString(dir);
    const QString folders = QStringLiteral("sounds/sf3, sounds/sf2 and soundfonts under %1")
                                .arg(dirs.join(QStringLiteral(", ")));
    const QString where = places.configured.empty()
                              ? QStringLiteral("looked in %1").arg(folders)
                              : QStringLiteral("looked for %1, then in %2")
                                    .arg(QString::fromStdString(places.configured), folders);
    return QStringLiteral(
               "Missing: General MIDI soundfont (%1). On Debian the package %2 "
               "provides one.")
        .arg(where, QLatin1String(kPackage));
}

// The name as found, and where its links lead: Debian's names are links through its
// alternatives system to the file that needs replacing.
QString SoundFont::Damaged(const std::string& path) {
    QString name = QString::fromStdString(path);
    const QString target = QFileInfo(name).canonicalFilePath();
    if (!target.isEmpty() && target != name) name += QStringLiteral(" (%1)").arg(target);
    return QStringLiteral(
               "Damaged: %1 is not a whole soundfont (cut short, or no soundfont at "
               "all). Replace it; on Debian the package %2 provides one.")
        .arg(name, QLatin1String(kPackage));
}

// A font is the RIFF form "sfbk" holding three lists, INFO, sdta (the samples) and pdta (the
// presets), in that order in every writer's files. Only the chunk headers are read: a
// whole font is megabytes, and the synthesiser reads it anyway.
bool SoundFont::IsWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    auto readAt = [&file](qint64 at, std::uint8_t(&into)[12]) {
        return file.seek(at) && file.read(reinterpret_cast<char*>(into), 12) == 12;
    };
    std::uint8_t head[12];
    if (!readAt(0, head)) return false;
    ByteReader form(head);
    if (!form.Matches(0, "RIFF") || !form.Matches(8, "sfbk")) return false;
    const std::uint64_t end = 8 + std::uint64_t(form.Le32(4));
    if (end > std::uint64_t(file.size())) return false;  // cut short
    constexpr const char* kLists[] = {"INFO", "sdta", "pdta"};
    std::size_t found = 0;
    // A few chunks besides the lists are tolerated; a form of many is no font.
    constexpr int kMostChunks = 16;
    std::uint64_t at = 12;
    for (int i = 0; i < kMostChunks && at + 12 <= end && found < std::size(kLists); ++i) {
        std::uint8_t chunk[12];
        if (!readAt(qint64(at), chunk)) return false;
        ByteReader header(chunk);
        const std::uint32_t size = header.Le32(4);
        at += 8 + std::uint64_t(size) + (size & 1);
        if (at > end + (size & 1)) return false;  // a chunk past its form
        if (header.Matches(0, "LIST") && header.Matches(8, kLists[found])) ++found;
    }
    return found == std::size(kLists);
}

// The version comes first in the file's INFO list: "RIFF" size "sfbk" "LIST" size "INFO"
// "ifil" size, then the major and minor version, 16 bits each.
bool SoundFont::HasCompressedSamples(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(34);
    ByteReader reader(std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                std::size_t(head.size())));
    if (!reader.Matches(0, "RIFF") || !reader.Matches(8, "sfbkLIST") ||
        !reader.Matches(20, "INFOifil"))
        return false;
    const std::uint16_t major = reader.Le16(32);
    return !reader.Failed() && major >= 3;
}

void SoundFont::ReplacePlacesForTests(std::optional<SoundFontPlaces> places) {
    const std::lock_guard lock(placesMutex);
    replaced = std::move(places);
}

}  // namespace mci
