#include "Log.h"

namespace mci {
Q_LOGGING_CATEGORY(lcOpen, "tulvex.mci.open", QtWarningMsg)
Q_LOGGING_CATEGORY(lcState, "tulvex.mci.state", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBus, "tulvex.mci.bus", QtWarningMsg)
Q_LOGGING_CATEGORY(lcVideo, "tulvex.mci.video", QtWarningMsg)
}  // namespace mci
