#pragma once
// Which buttons the device's state enables. This is the one place that decides it: the
// component feeds every event that can change the set through AutoEnabledAfter.

#include "ButtonSet.h"

// What the component read from the device at open.
struct TMPCapabilities {
    bool CanPlay = false;
    bool CanRecord = false;
    bool CanEject = false;
    bool HasVideo = false;
    bool CanStep = false;
    double FramesPerSecond = 0;  // where positions count frames
};

enum class MPEvent {
    Opened,
    OpenedPlaying,  // the device already reports playing right after open
    Closed,
    PlayPressed,
    PausePressed,
    StopPressed,
    NextPressed,
    PrevPressed,
    StepPressed,
    BackPressed,
    NotifiedStopped,  // a play or resume request ended and the device is stopped
    NoChange,         // a button whose operation has no rule (record, eject)
};

TButtonSet AutoEnabledAfter(TButtonSet current, MPEvent event, const TMPCapabilities& caps);
