#pragma once
// A media player component's playback as the desktop's media controls see it: its mode,
// the file it has open, and its bar's buttons as the mouse finds them, which is what a
// press from the desktop may do.

#include "MediaState.h"
#include "mediaplayer/MediaPlayer.h"

MediaState PlayerState(const TMediaPlayer& player);
