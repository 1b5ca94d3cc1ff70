#pragma once

#include <QLoggingCategory>

// The media layer's trace, one category per area, off by default; turn them on with
// QT_LOGGING_RULES="tulvex.mci.*.debug=true" to read what a device did instead of guessing.
namespace mci {
Q_DECLARE_LOGGING_CATEGORY(lcOpen)   // opening: checks, preroll, measuring the length
Q_DECLARE_LOGGING_CATEGORY(lcState)  // a device's phase changes and how long its waits took
Q_DECLARE_LOGGING_CATEGORY(lcBus)    // what the pipeline's bus said
Q_DECLARE_LOGGING_CATEGORY(lcVideo)  // the video window
}  // namespace mci
