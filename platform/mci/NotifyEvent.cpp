#include "MediaModule.h"

#include <atomic>

namespace mci {

namespace {

// The type the door registered, handed to the media module as it loads; none in the door.
std::atomic<int> given{QEvent::None};

}  // namespace

void TakeNotifyEventType(QEvent::Type type) {
    given = type;
}

// Registered on first use, so the type number is stable for the life of the process. The
// module takes the door's instead: a second registration would hand out another number,
// which no receiver would know.
QEvent::Type NotifyEvent::Type() {
    static const auto type = given != QEvent::None
                                 ? static_cast<QEvent::Type>(given.load())
                                 : static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace mci
