// The media module's entry. It is also compiled into each binary that links both halves
// (tulvex_mci_linked), where the door finds it defined and loads nothing.
#include "private/MediaModule.h"

extern "C" __attribute__((visibility("default"))) const mci::ModuleEntries* tulvex_media_module(
    const mci::ModuleHost* host) {
    mci::TakeNotifyEventType(host->notifyType);
    static const mci::ModuleEntries entries{&mci::ModuleOpenNativeElement,
                                            &mci::ModuleSetProcessTuning};
    return &entries;
}
