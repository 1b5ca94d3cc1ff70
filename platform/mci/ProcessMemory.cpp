#include "ProcessMemory.h"

#include "Log.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace mci {

namespace {

// Process-wide; set on the GUI thread, by an open.
std::atomic<bool> videoOpened{false};

// Kilobytes, as /proc/self/status counts them; nullopt when the line is missing.
std::optional<std::uint64_t> StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(key)) continue;
        bool ok = false;
        const std::uint64_t kb =
            line.mid(key.size()).trimmed().split(' ').value(0).toULongLong(&ok);
        if (ok) return kb;
    }
    return std::nullopt;
}

// Room under one limit for what the kernel counts against it.
std::optional<std::uint64_t> RoomUnder(int resource, const char* counted) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    const std::optional<std::uint64_t> kb = StatusKb(counted);
    if (!kb) return std::nullopt;
    const std::uint64_t held = *kb * 1024;
    return limit.rlim_cur > held ? limit.rlim_cur - held : 0;
}

// The lines that make the sound server's client read what it would read anyway, then keep
// its shared-memory pool small. Each connection maps a pool of 64 MB by default; a player
// sends a few hundred kilobytes a second at most, and 4 MB (64 slots of 64 KB) hold a second
// of 48 kHz stereo floats, four times what the sink buffers. Shared memory itself stays:
// without it, samples go over the socket, and a stream flushed and started again (a seek to
// the start while playing, or after Stop) was measured to stay silent for seconds.
// The files are the ones the client library reads: the user's main file or else the
// system's, then the drop-in folders, in that order, each folder sorted.
QByteArray SoundServerClientConfig() {
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = home + QStringLiteral("/.config");
    const QString user = configHome + QStringLiteral("/pulse/client.conf");
    const QString system = QStringLiteral("/etc/pulse/client.conf");
    QStringList files{QFileInfo::exists(user) ? user : system};
    for (const QString& main : {system, user}) {
        const QDir dropIns(main + QStringLiteral(".d"));
        for (const QString& name :
             dropIns.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
            files << dropIns.filePath(name);
    }
    QByteArray config;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file)) continue;
        const QByteArray path = QFile::encodeName(file);
        // A name the format cannot carry on one line is left out rather than mangled.
        if (path.contains('\n') || path.contains(';') || path.contains('#')) continue;
        config += ".include " + path + '\n';
    }
    return config + "shm-size-bytes = 4194304\n";
}

// Points the client library at that configuration, held in an unnamed in-memory file that
// lives as long as the process (no file to clean up, none left by a crash). The name goes
// into the environment, which programs started from here inherit; so does the file itself
// (no close-on-exec), or the name would point them at nothing and their client library
// would refuse to connect. A client configuration the user chose by name is theirs, and
// stays; one inherited this way is the same one again.
void BoundSoundServerPools() {
    if (!qEnvironmentVariableIsEmpty("PULSE_CLIENTCONFIG")) return;
    const int fd = memfd_create("tulvex-pulse-client.conf", 0);
    if (fd < 0) {
        qCWarning(lcOpen) << "No in-memory file for the sound server's client settings; its"
                             " shared-memory pools stay";
        return;
    }
    const QByteArray config = SoundServerClientConfig();
    if (write(fd, config.constData(), config.size()) != config.size()) {
        close(fd);
        return;
    }
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    setenv("PULSE_CLIENTCONFIG", path.constData(), 1);
    qCDebug(lcOpen).noquote() << "Sound server client settings:" << config;
}

// A thread whose creator names no stack size gets the process's default, the main stack's
// limit: 8 MB of address space for each of the twenty-odd threads that Qt, the sound
// server's client, GStreamer and its decoders start. 2 MB is what the busiest of them
// (a decoder's, the synthesiser's) uses many times over, and more than other systems give
// such threads by default. A smaller default the user chose stays.
constexpr std::size_t kThreadStack = std::size_t{2} << 20;

void BoundThreadStacks() {
    pthread_attr_t attr;
    if (pthread_getattr_default_np(&attr) != 0) return;
    std::size_t stack = 0;
    if (pthread_attr_getstacksize(&attr, &stack) == 0 && stack > kThreadStack &&
        pthread_attr_setstacksize(&attr, kThreadStack) == 0)
        pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
}

// GStreamer brings its plug-in registry up to date on its first start, loading every new or
// changed plug-in in a helper process that inherits this one's limits; a plug-in that
// cannot be mapped there is written into the registry as broken, and stays so for every
// later start of any program of the user's, limited or not, until the plug-in's file
// changes. Under a limit the registry is read as it stands (one no program has written yet
// is still made).
void KeepRegistryUnderLimit() {
    if (!ProcessMemory::Headroom() || !qEnvironmentVariableIsEmpty("GST_REGISTRY_UPDATE")) return;
    setenv("GST_REGISTRY_UPDATE", "no", 1);
    qCDebug(lcOpen) << "Under a memory limit: GStreamer's registry is not brought up to date";
}

}  // namespace

std::optional<std::uint64_t> ProcessMemory::Headroom() {
    const std::optional<std::uint64_t> space = RoomUnder(RLIMIT_AS, "VmSize");
    const std::optional<std::uint64_t> data = RoomUnder(RLIMIT_DATA, "VmData");
    if (space && data) return std::min(*space, *data);
    return space ? space : data;
}

Result ProcessMemory::CheckBeforeOpen(bool video) {
    const std::optional<std::uint64_t> room = Headroom();
    const std::uint64_t needed = !video        ? kAudioReserve
                                 : videoOpened ? kVideoReserve
                                               : kFirstVideoReserve;
    if (!room || *room >= needed) return kOk;
    qCWarning(lcOpen) << "Open refused: the process may reserve" << (*room >> 20)
                      << "MB more, an open of" << (video ? "a video" : "sound") << "needs up to"
                      << (needed >> 20) << "MB";
    return kErrOutOfMemory;
}

void ProcessMemory::NoteVideoOpened() {
    videoOpened = true;
}

void BoundProcessMemory() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each thread that allocates would otherwise get an arena of its own, 64 MB of
        // address space apiece: 636 MB for one open WAV's streaming threads. One arena serves
        // them all; each thread's cache takes the small allocations without the arena's
        // lock, and a player's threads allocate a buffer every tenth of a second. An arena
        // count the user set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
        BoundThreadStacks();
        BoundSoundServerPools();
        KeepRegistryUnderLimit();
    });
}

}  // namespace mci
