#include "mci/Mci.h"

namespace mci {

// Registered on first use, so the type number is stable for the life of the process.
QEvent::Type NotifyEvent::Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace mci
