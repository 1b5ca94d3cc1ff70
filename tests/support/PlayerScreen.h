#pragma once
// The real player's window on the test display: read off the screen with ImageMagick's
// import (what a user sees, whatever the program believes it drew), and its bar's keys.

#include <QString>

namespace x11 {

// The height of the menu bar above the player's client area (268 high): whatever the window
// is taller by.
int PlayerMenuBar(unsigned long window);

// The pixels of the `width` x `height` rectangle at `x`, `y` of the client area (below the
// menu bar) of the player's window, as import's text listing, one "#RRGGBB" a pixel.
QString PlayerPixels(unsigned long window, int width, int height, int x, int y);

// Whether the bar draws its Play button enabled: the coloured glyph is pure green, the grey
// one is not. The bar stands at 8, 232 of the client area, and Play is its first button,
// 29 pixels wide.
bool PlayLooksEnabled(unsigned long window);

// Presses Space on the bar, whose mark is on Play; false if the window would not keep the
// focus. A video's own window may take the focus as it appears, so the main window is
// focused until it keeps it.
bool PressSpaceOnTheBar(unsigned long window);

}  // namespace x11
