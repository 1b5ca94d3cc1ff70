#include "PendingNotify.h"

#include <QCoreApplication>

namespace mci {

void PendingNotify::Replace(QObject* receiver) {
    Finish(NotifyResult::Superseded);
    receiver_ = receiver;
}

void PendingNotify::Finish(NotifyResult result) {
    if (!receiver_) return;
    // Posted, never sent: the receiver learns of it from its own event loop, after the
    // command that ended the request has returned.
    QCoreApplication::postEvent(receiver_.data(), new NotifyEvent(deviceId_, result));
    receiver_.clear();
}

}  // namespace mci
