#include "MediaPlayerNotifyReceiver.h"

#include "MediaPlayer.h"
#include "core/Dispatch.h"

bool MediaPlayerNotifyReceiver::event(QEvent* event) {
    if (event->type() != mci::NotifyEvent::Type()) return QObject::event(event);
    dispatch::Guarded([this] { player_.Notified(); });
    return true;
}
