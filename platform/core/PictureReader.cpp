#include "PictureReader.h"

#include <QFile>
#include <QImageReader>

QImage ReadPicture(const QString& path, QString* error) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const char* format : {"png", "bmp", "ppm", "xpm", "xbm"}) {
            file.seek(0);
            QImageReader reader(&file, format);
            reader.setAutoDetectImageFormat(false);
            if (!reader.canRead()) continue;
            QImage picture = reader.read();
            if (picture.isNull() && error) *error = reader.errorString();
            return picture;
        }
    }
    // Not one of those, or no file to read: Qt's search, which says why it found nothing.
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull() && error) *error = reader.errorString();
    return picture;
}
