#pragma once
#include <QImage>
#include <QString>

// A 32 x 32 icon in the 16 standard colours plus transparency.
QImage DrawPlayerIcon();
QImage DrawPlaylistIcon();
// The same icons drawn as SVG; false when the file cannot be written.
bool WritePlayerIconSvg(const QString& path);
bool WritePlaylistIconSvg(const QString& path);
// The playlist player's 225 x 241 backdrop, 24 bits per pixel.
QImage DrawBackdrop();
// Reduces an ARGB picture to the 16 standard colours; fully transparent pixels stay so.
QImage ToSixteenColours(const QImage& argb);
