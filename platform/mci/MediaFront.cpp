// The door's half of Mci.h: it links no GStreamer and loads the module that does on the first
// open (private/MediaModule.h). The module is looked for where an installation puts it,
// relative to the program (bin/../lib/tulvex/modules/), which the build tree mirrors.
#include "MediaModule.h"

#include "Log.h"
#include "ProcessMemory.h"
#include "core/NativeName.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QFileInfo>

#include <mutex>

namespace {

// Where the module lies, from the program's own file: no Qt application need exist yet.
QByteArray ModulePath() {
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString folder = QFileInfo(program.canonicalFilePath()).absolutePath();
    return NativeNameBytes(folder + QStringLiteral("/../" TULVEX_MEDIA_MODULE_PATH));
}

}  // namespace

// Defined when a program links the GStreamer half in itself, as the tests do.
extern "C" __attribute__((weak)) const mci::ModuleEntries* tulvex_media_module(
    const mci::ModuleHost* host);

namespace mci {

namespace {

// Under `moduleMutex`: the entries once loaded, why a load failed (it is not tried again),
// and the program's tuning, which the module gets as it loads.
std::mutex moduleMutex;
const ModuleEntries* entries = nullptr;
QString loadFailure;
bool loadTried = false;
ProcessTuningHook tuningHook = nullptr;

using EntryPoint = const ModuleEntries* (*)(const ModuleHost*);

EntryPoint FindEntry() {
    if (&tulvex_media_module) return &tulvex_media_module;
    const QByteArray path = ModulePath();
    // Never closed: GStreamer's threads and types outlive any open.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        loadFailure = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<EntryPoint>(dlsym(module, TULVEX_MEDIA_MODULE_ENTRY));
    if (!entry) loadFailure = QString::fromLocal8Bit(path) + QStringLiteral(" has no entry");
    return entry;
}

bool Loaded() {
    const std::lock_guard lock(moduleMutex);
    return entries != nullptr;
}

const ModuleEntries* Module(QString& failure) {
    const std::lock_guard lock(moduleMutex);
    if (!loadTried) {
        loadTried = true;
        if (const EntryPoint entry = FindEntry()) {
            const ModuleHost host{NotifyEvent::Type()};
            entries = entry(&host);
            if (tuningHook) entries->setProcessTuning(tuningHook);
            qCDebug(lcOpen) << "media module loaded";
        } else {
            qCWarning(lcOpen) << "the media module could not be loaded:" << loadFailure;
        }
    }
    failure = loadFailure;
    return entries;
}

}  // namespace

Result OpenElement(const QString& path, bool shareable, std::unique_ptr<Device>& device,
                   QString* errorText, const VideoOutputMaker& video) {
    return OpenNativeElement(NativeNameBytes(path), shareable, device, errorText, video);
}

Result OpenNativeElement(const QByteArray& fileName, bool shareable,
                         std::unique_ptr<Device>& device, QString* errorText,
                         const VideoOutputMaker& video) {
    device.reset();
    // Under a memory limit the module's libraries must fit too: the open that would not fit
    // is refused as the module refuses it, not as a module that failed to load.
    if (!Loaded()) {
        if (Result r = ProcessMemory::CheckBeforeOpen(false)) {
            if (errorText) GetErrorString(r, *errorText);
            return r;
        }
    }
    QString failure;
    const ModuleEntries* module = Module(failure);
    if (!module) {
        // Nothing can decode without it, as without a format's decoder.
        if (errorText) {
            GetErrorString(kErrMissingDecoder, *errorText);
            *errorText += QStringLiteral(" Missing: %1.").arg(failure);
        }
        return kErrMissingDecoder;
    }
    return module->openNativeElement(fileName, shareable, device, errorText, video);
}

// A hook set once GStreamer runs is run at once by the module, as before it loaded.
void SetProcessTuning(ProcessTuningHook hook) {
    const std::lock_guard lock(moduleMutex);
    tuningHook = hook;
    if (entries) entries->setProcessTuning(hook);
}

}  // namespace mci
