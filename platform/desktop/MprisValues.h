#pragma once
// A MediaState as the MPRIS 2 player interface states it: the values of its properties and
// the property changes between two states.

#include "MediaState.h"

#include <QString>
#include <QVariantMap>

namespace mpris {

inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

QString StatusText(MediaState::Status status);
// xesam:title, xesam:url, mpris:length and mpris:trackid; the track is the "no track" path
// while nothing is open.
QVariantMap Metadata(const MediaState& state);
// The player interface's properties whose values differ between the two states, by name.
QVariantMap ChangedProperties(const MediaState& before, const MediaState& after);

// Whether the position moved otherwise than playing for `elapsedUs` would have moved it
// (Next and Previous, a rewind), which the desktop hears of as Seeked; a new track starts
// where it starts.
bool Jumped(const MediaState& before, std::int64_t elapsedUs, const MediaState& now);

}  // namespace mpris
