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

}  // namespace mpris
