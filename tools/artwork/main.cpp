// tulvex_artwork WHAT OUTPUT: draws one piece of the programs' artwork. Deterministic: the
// same build draws the same bytes. An icon whose OUTPUT ends in ".svg" is drawn as vectors.
#include "Artwork.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s player-icon|playlist-icon|backdrop OUTPUT\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool svg = output.endsWith(QLatin1String(".svg"));
    QImage image;
    const char* format = "PNG";
    if (std::strcmp(argv[1], "player-icon") == 0) {
        if (svg) return WritePlayerIconSvg(output) ? 0 : 1;
        image = DrawPlayerIcon();
    } else if (std::strcmp(argv[1], "playlist-icon") == 0) {
        if (svg) return WritePlaylistIconSvg(output) ? 0 : 1;
        image = DrawPlaylistIcon();
    } else if (std::strcmp(argv[1], "backdrop") == 0) {
        image = DrawBackdrop();
        format = "BMP";  // 24-bit RGB888 is written uncompressed
    } else {
        std::fprintf(stderr, "unknown artwork: %s\n", argv[1]);
        return 2;
    }
    if (!image.save(output, format)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
