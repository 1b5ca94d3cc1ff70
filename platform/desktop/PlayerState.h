#pragma once
// A media player component's playback as the desktop's media controls see it: its mode,
// the file it has open, and what its bar's buttons let a press from the desktop do.

#include "MediaState.h"
#include "mediaplayer/MediaPlayer.h"

MediaState PlayerState(const TMediaPlayer& player);
