#pragma once
// Lets GoogleTest name the buttons of a set in its failure messages.

#include "mediaplayer/ButtonSet.h"

#include <ostream>

inline void PrintTo(const TButtonSet& set, std::ostream* os) {
    static const char* const names[] = {"Play", "Pause", "Stop",   "Next", "Prev",
                                        "Step", "Back",  "Record", "Eject"};
    *os << "{";
    const char* sep = "";
    for (int i = 0; i < kButtonCount; ++i) {
        if (!set.Contains(TMPBtnType(i))) continue;
        *os << sep << names[i];
        sep = ", ";
    }
    *os << "}";
}
