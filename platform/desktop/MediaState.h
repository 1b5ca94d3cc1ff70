#pragma once
// What a program tells the desktop's media controls about its playback, and what those
// controls may ask of it. Times are in microseconds, as the desktop counts them.

#include <QString>

#include <cstdint>
#include <functional>

struct MediaState {
    enum class Status { Stopped, Playing, Paused };
    Status status = Status::Stopped;
    // The open file; empty when nothing is open. The track is new with every open.
    QString path;
    std::uint32_t track = 0;
    QString title;              // the tags' title, else the file's name
    std::int64_t lengthUs = 0;  // -1 while not known
    std::int64_t positionUs = 0;
    // What the player could do if asked, whichever control is enabled this instant: the
    // desktop offers Play and Pause by these, and refuses its keys where they are false.
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    double volume = 1.0;  // linear, 1 as the file has it

    bool operator==(const MediaState&) const = default;
};

// Each command runs on the GUI thread inside the dispatch guard; it may raise, as a button's
// handler may, and its error is shown the same way. `state` must not raise.
struct MediaCommands {
    std::function<void()> play, pause, playPause, stop, next, previous;
    std::function<void()> raise, quit;
    std::function<void(double)> setVolume;  // linear, never negative
    std::function<MediaState()> state;
};

// How the program is known on the desktop: the bus name's last element, the name its menu
// entry shows and that entry's file name without ".desktop".
struct MediaIdentity {
    QString program;
    QString identity;
    QString desktopEntry;
};
