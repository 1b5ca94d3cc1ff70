#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

namespace {

const QList<QRgb>& StandardColours() {
    static const QList<QRgb> colours{0xff000000, 0xff800000, 0xff008000, 0xff808000,
                                     0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
                                     0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                     0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    return colours;
}

QImage Canvas() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage ToSixteenColours(const QImage& argb) {
    QList<QRgb> table = StandardColours();
    table << qRgba(0, 0, 0, 0);
    const int transparent = int(table.size()) - 1;
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            int best = transparent;
            if (qAlpha(p) >= 128) {
                long bestDistance = -1;
                for (int i = 0; i < transparent; ++i) {
                    const long dr = qRed(p) - qRed(table[i]), dg = qGreen(p) - qGreen(table[i]),
                               db = qBlue(p) - qBlue(table[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
                }
            }
            out.setPixel(x, y, uint(best));
        }
    }
    return out;
}

namespace {

// A film frame with a play triangle: what the player opens.
void PaintPlayerIcon(QPainter& p) {
    p.setPen(QColor(QRgb(0x000000)));
    p.setBrush(QColor(QRgb(0x000080)));
    p.drawRect(2, 4, 27, 23);
    p.setBrush(QColor(QRgb(0xffffff)));
    for (int x = 4; x < 28; x += 5) {
        p.drawRect(x, 5, 2, 2);
        p.drawRect(x, 24, 2, 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath triangle;
    triangle.moveTo(11, 10);
    triangle.lineTo(22, 16);
    triangle.lineTo(11, 22);
    triangle.closeSubpath();
    p.setBrush(QColor(QRgb(0x00ff00)));
    p.drawPath(triangle);
}

// Two beamed notes over a list's lines: what the playlist player keeps.
void PaintPlaylistIcon(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QRgb(0xffffff)));
    p.drawRect(1, 1, 30, 30);
    p.setBrush(QColor(QRgb(0x808080)));
    for (int y = 6; y < 30; y += 6) p.drawRect(3, y, 26, 1);
    p.setBrush(QColor(QRgb(0x800080)));
    p.drawEllipse(5, 20, 8, 6);
    p.drawEllipse(18, 17, 8, 6);
    p.drawRect(11, 6, 2, 17);
    p.drawRect(24, 3, 2, 17);
    p.drawPolygon(QPolygon({QPoint(11, 6), QPoint(26, 3), QPoint(26, 7), QPoint(11, 10)}));
    p.setPen(QColor(QRgb(0x000000)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 29, 29);
}

// The icons' bitmaps: the shapes painted pixel by pixel, reduced to the standard colours.
QImage DrawIcon(void (*paint)(QPainter&)) {
    QImage image = Canvas();
    QPainter p(&image);
    paint(p);
    p.end();
    return ToSixteenColours(image);
}

// The same shapes as vectors, on the bitmap's 32 x 32 grid, for any size a desktop wants.
bool WriteSvgIcon(void (*paint)(QPainter&), const QString& title, const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(title);
    QPainter p;
    if (!p.begin(&svg)) return false;
    paint(p);
    return p.end();
}

}  // namespace

QImage DrawPlayerIcon() {
    return DrawIcon(PaintPlayerIcon);
}

QImage DrawPlaylistIcon() {
    return DrawIcon(PaintPlaylistIcon);
}

bool WritePlayerIconSvg(const QString& path) {
    return WriteSvgIcon(PaintPlayerIcon, QStringLiteral("TulvexMP"), path);
}

bool WritePlaylistIconSvg(const QString& path) {
    return WriteSvgIcon(PaintPlaylistIcon, QStringLiteral("Zolap"), path);
}
