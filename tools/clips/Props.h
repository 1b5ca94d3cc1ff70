#pragma once
// The things the clips show, drawn with hard edges in the clips' palette so that every
// pixel is exactly one palette colour.

#include <QList>
#include <QPainter>
#include <QRgb>

namespace clip_colours {
inline constexpr QRgb kBackground = 0xffffff;  // the first pixel: drawn transparent
inline constexpr QRgb kInk = 0x000000;
inline constexpr QRgb kPaper = 0xfefefe;  // whiter than it looks, but never the background
inline constexpr QRgb kWriting = 0x6070c0;
inline constexpr QRgb kFolder = 0xffd860;
inline constexpr QRgb kFolderShade = 0xc89a20;
inline constexpr QRgb kGrey = 0x808080;
inline constexpr QRgb kLightGrey = 0xc0c0c0;
inline constexpr QRgb kDarkGrey = 0x404040;
inline constexpr QRgb kScreen = 0x006080;
inline constexpr QRgb kScreenLight = 0x40a0c0;
inline constexpr QRgb kGlass = 0xc8e8ff;
inline constexpr QRgb kHandle = 0x804000;
inline constexpr QRgb kRecycle = 0x00a000;
}  // namespace clip_colours

// Every colour above, the background first.
const QList<QRgb>& ClipPalette();

void DrawFolder(QPainter& p, int x, int y);               // 40 x 30
void DrawSheet(QPainter& p, int x, int y, int w, int h);  // a written page, corner folded
void DrawBin(QPainter& p, int x, int y, bool recycle);    // 36 x 42
void DrawCrumpled(QPainter& p, int cx, int cy, int r);    // a crumpled sheet
void DrawComputer(QPainter& p, int x, int y);             // 52 x 46
void DrawMagnifier(QPainter& p, int cx, int cy);          // the glass's centre
