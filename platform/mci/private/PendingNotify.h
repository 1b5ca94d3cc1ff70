#pragma once

#include "mci/Mci.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

namespace mci {

// The one play or resume request of a device that still owes its receiver a NotifyEvent.
// The receiver is watched: one destroyed meanwhile is simply not told.
class PendingNotify {
public:
    explicit PendingNotify(std::uint32_t deviceId) : deviceId_(deviceId) {}

    // A new request: the one pending, if any, ends as superseded.
    void Replace(QObject* receiver);
    // Ends the pending request, if any, with `result`.
    void Finish(NotifyResult result);
    bool Pending() const { return !receiver_.isNull(); }

private:
    std::uint32_t deviceId_;
    QPointer<QObject> receiver_;
};

}  // namespace mci
