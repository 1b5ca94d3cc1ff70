#pragma once
// The enabling table as a user reads it, for tests that press the bar at random and compare:
// open gives Play, Next, Prev (and Step, Back for a video); Play gives Pause and Stop instead
// of Play; Pause gives Play back and keeps the rest; every other press, and the end of a play,
// leaves Play, Next and Prev (and Step, Back).

#include "mediaplayer/ButtonSet.h"

struct BarTableModel {
    bool video = false;
    TButtonSet set;

    void Opened() { set = Halted(); }
    void Ended() { set = Halted(); }
    bool Playing() const { return set.Contains(btPause) && !set.Contains(btPlay); }
    TButtonSet Halted() const {
        TButtonSet s{btPlay, btNext, btPrev};
        return video ? s.With({btStep, btBack}) : s;
    }
    void Press(TMPBtnType b) {
        if (!set.Contains(b)) return;  // a greyed button does nothing
        switch (b) {
            case btPlay:
                set = set.With({btPause, btStop}).Without({btPlay});
                return;
            case btPause:
                set = set.With({btPlay});
                return;
            default:
                set = set.Without({btPause, btStop}).With({btPlay});
        }
    }
};

inline constexpr TMPBtnType kBarButtons[] = {btPlay, btPause, btStop, btNext,
                                             btPrev, btStep,  btBack};
