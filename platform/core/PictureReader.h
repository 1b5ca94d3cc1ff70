#pragma once
// Reads a picture from a file or a Qt resource, its format told by its content. The formats
// built into Qt (PNG, BMP, the PPM family, XPM, XBM) are tried first, each by its own reader;
// only a picture none of them reads goes on to Qt's own search, which loads every image
// plug-in installed (the SVG one with its library, the JPEG one with libjpeg, ...) to ask
// each whether it reads the picture. A start-up that shows built-in pictures loads none.

#include <QImage>
#include <QString>

// Null when the picture cannot be read; then `error`, if given, says why.
QImage ReadPicture(const QString& path, QString* error = nullptr);
