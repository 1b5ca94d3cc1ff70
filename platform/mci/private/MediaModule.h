#pragma once
// The seam between the layer's door (Mci.h's functions, linked into every program) and its
// GStreamer half, which is a module of its own, libtulvex-media.so, loaded on the first open:
// GStreamer's libraries (and theirs: GObject, ORC, libdw, libunwind) cost a program about a
// tenth of its start-up to load and relocate at exec, for a window that may never play.
//
// Both halves are built from this one header and in one build, so the table has no version.
// The module is loaded once and never unloaded (GStreamer cannot be), on whichever thread
// opens first; the door serialises the load and the process tuning under one lock.

#include "mci/Mci.h"

namespace mci {

// What the door hands the module as it loads: the process's one notification event type,
// registered by the door, so that a receiver compares one number whichever half posted.
struct ModuleHost {
    QEvent::Type notifyType;
};

struct ModuleEntries {
    Result (*openNativeElement)(const QByteArray& fileName, bool shareable,
                                std::unique_ptr<Device>& device, QString* errorText,
                                const VideoOutputMaker& video);
    void (*setProcessTuning)(ProcessTuningHook hook);
};

// The module's own answers behind the entries (the GStreamer half).
Result ModuleOpenNativeElement(const QByteArray& fileName, bool shareable,
                               std::unique_ptr<Device>& device, QString* errorText,
                               const VideoOutputMaker& video);
void ModuleSetProcessTuning(ProcessTuningHook hook);

// Makes NotifyEvent::Type() answer `type`, the door's, in the module; called by the entry
// before anything of the module runs.
void TakeNotifyEventType(QEvent::Type type);

}  // namespace mci

// The module's one exported symbol, looked up by this name. A program whose tests link the
// GStreamer half in (tulvex_mci_linked) finds it defined and loads nothing.
#define TULVEX_MEDIA_MODULE_ENTRY "tulvex_media_module"
extern "C" const mci::ModuleEntries* tulvex_media_module(const mci::ModuleHost* host);
