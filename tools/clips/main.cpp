// tulvex_clips clips DIR: draws the shell module's clips into DIR as NUMBER.avi.
// tulvex_clips sheets DIR: draws every frame of each clip into one picture, NUMBER.png, to
// look at the artwork. Deterministic: the same build draws the same bytes.
#include "Scenes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstring>

namespace {

bool WriteClip(const QString& path, const ClipFrames& clip) {
    const std::vector<std::uint8_t> avi = WriteAvi(clip);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(avi.data()),
                                                         qint64(avi.size())) == qint64(avi.size());
}

bool WriteSheet(const QString& path, const ClipFrames& clip) {
    const int columns = 8, count = int(clip.frames.size());
    const int rows = (count + columns - 1) / columns;
    QImage sheet((clip.width + 2) * columns, (clip.height + 2) * rows, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i)
        p.drawImage((i % columns) * (clip.width + 2), (i / columns) * (clip.height + 2),
                    FrameImage(clip, i));
    p.end();
    return sheet.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "clips") != 0 && std::strcmp(argv[1], "sheets") != 0)) {
        std::fprintf(stderr, "usage: %s clips|sheets DIR\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const bool sheets = std::strcmp(argv[1], "sheets") == 0;
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    if (!dir.mkpath(".")) return 1;
    for (int number : ClipNumbers()) {
        const ClipFrames clip = DrawClip(number);
        const QString path = dir.filePath(QString::number(number) + (sheets ? ".png" : ".avi"));
        if (!(sheets ? WriteSheet(path, clip) : WriteClip(path, clip))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
