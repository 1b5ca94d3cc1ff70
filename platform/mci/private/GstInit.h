#pragma once

namespace mci {

// Initialises GStreamer once per process, on the first open rather than at start-up, so
// that a program that never plays media never pays for the plug-in registry. The program's
// process tuning (SetProcessTuning in Mci.h) runs right after, before any pipeline exists.
class GstInit {
public:
    // Thread-safe; later calls return the first call's answer.
    static bool Ensure();
};

}  // namespace mci
