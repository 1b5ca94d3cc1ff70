#include "GstInit.h"

#include "GstPtr.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <QLoggingCategory>

#include <mutex>

namespace mci {

Q_LOGGING_CATEGORY(lcInit, "tulvex.mci")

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
    });
    return ok;
}

}  // namespace mci
