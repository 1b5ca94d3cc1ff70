#pragma once
// The eight clips of the shell module, by resource number: 150 find a folder, 151 find a
// file, 152 find a computer, 160 copy or move several files, 161 copy one file, 162 move a
// file to the recycle bin, 163 empty the recycle bin, 164 delete files.

#include "AviWriter.h"

#include <QImage>

#include <vector>

const std::vector<int>& ClipNumbers();
// Empty frames for a number that is not a clip.
ClipFrames DrawClip(int number);
// Frame `index` of a clip as a picture, for looking at the artwork.
QImage FrameImage(const ClipFrames& clip, int index);
