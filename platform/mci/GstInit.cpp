#include "GstInit.h"

#include "GstPtr.h"
#include "MediaModule.h"
#include "PlaybackTuning.h"
#include "mci/Mci.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <QLoggingCategory>

#include <mutex>

namespace mci {

Q_LOGGING_CATEGORY(lcInit, "tulvex.mci")

namespace {

// Process-wide, under `hookMutex`: the program's hook, and whether GStreamer already runs
// (a hook set from then on runs at once).
std::mutex hookMutex;
ProcessTuningHook tuningHook = nullptr;
bool started = false;

void RunHook(ProcessTuningHook hook) {
    PlaybackTuning tuning;
    hook(tuning);
}

}  // namespace

bool GstInit::Ensure() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        GError* raw = nullptr;
        ok = gst_init_check(nullptr, nullptr, &raw);
        GstPtr<GError> error(raw);
        if (!ok) {
            qCWarning(lcInit) << "GStreamer failed to initialise:"
                              << (error ? error->message : "no reason given");
            return;
        }
        gst_pb_utils_init();
        const std::lock_guard lock(hookMutex);
        started = true;
        if (tuningHook) RunHook(tuningHook);
    });
    return ok;
}

void ModuleSetProcessTuning(ProcessTuningHook hook) {
    const std::lock_guard lock(hookMutex);
    tuningHook = hook;
    if (started && hook) RunHook(hook);
}

}  // namespace mci
