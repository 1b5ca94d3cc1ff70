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
               "General MIDI soundfont (%1; on Debian the package timgm6mb-soundfont or "
               "fluid-soundfont-gm provides one)")
        .arg(where);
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
