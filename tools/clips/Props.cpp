#include "Props.h"

using namespace clip_colours;

namespace {

void Fill(QPainter& p, QRgb line, QRgb fill) {
    p.setPen(QColor(line));
    p.setBrush(QColor(fill));
}

}  // namespace

const QList<QRgb>& ClipPalette() {
    static const QList<QRgb> palette{kBackground,  kInk,   kPaper,     kWriting,  kFolder,
                                     kFolderShade, kGrey,  kLightGrey, kDarkGrey, kScreen,
                                     kScreenLight, kGlass, kHandle,    kRecycle};
    return palette;
}

void DrawFolder(QPainter& p, int x, int y) {
    Fill(p, kInk, kFolderShade);
    p.drawRect(x, y + 2, 14, 6);  // the tab
    p.drawRect(x, y + 5, 39, 24);
    Fill(p, kInk, kFolder);
    p.drawPolygon(QPolygon({QPoint(x + 3, y + 11), QPoint(x + 39, y + 11), QPoint(x + 36, y + 29),
                            QPoint(x, y + 29)}));
}

void DrawSheet(QPainter& p, int x, int y, int w, int h) {
    const int fold = w / 4 + 1;
    Fill(p, kInk, kPaper);
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + w - fold, y), QPoint(x + w, y + fold),
                            QPoint(x + w, y + h), QPoint(x, y + h)}));
    Fill(p, kInk, kLightGrey);
    p.drawPolygon(QPolygon(
        {QPoint(x + w - fold, y), QPoint(x + w - fold, y + fold), QPoint(x + w, y + fold)}));
    p.setPen(QColor(kWriting));
    for (int ly = y + fold + 2; ly < y + h - 1; ly += 3)
        p.drawLine(x + 2, ly, x + w - 3 - (ly % 2) * 2, ly);
}

void DrawBin(QPainter& p, int x, int y, bool recycle) {
    Fill(p, kInk, kLightGrey);
    p.drawPolygon(QPolygon({QPoint(x + 2, y + 6), QPoint(x + 34, y + 6), QPoint(x + 30, y + 41),
                            QPoint(x + 6, y + 41)}));
    p.setPen(QColor(kGrey));
    for (int rx = x + 10; rx <= x + 26; rx += 8)
        p.drawLine(rx, y + 10, rx + (rx - x - 18) / 8, y + 38);
    Fill(p, kInk, kGrey);
    p.drawRect(x, y + 2, 36, 4);  // the rim
    if (!recycle) return;
    // Three arrows chasing each other round a triangle.
    Fill(p, kRecycle, kRecycle);
    const QPoint c(x + 18, y + 24);
    p.drawPolygon(QPolygon({c + QPoint(0, -9), c + QPoint(4, -3), c + QPoint(-4, -3)}));
    p.drawPolygon(QPolygon({c + QPoint(8, 6), c + QPoint(1, 6), c + QPoint(5, 0)}));
    p.drawPolygon(QPolygon({c + QPoint(-8, 6), c + QPoint(-5, 0), c + QPoint(-1, 6)}));
}

void DrawCrumpled(QPainter& p, int cx, int cy, int r) {
    if (r <= 0) return;
    Fill(p, kInk, kPaper);
    p.drawPolygon(QPolygon({QPoint(cx - r, cy), QPoint(cx - r / 2, cy - r),
                            QPoint(cx + r / 2, cy - r + 1), QPoint(cx + r, cy - 1),
                            QPoint(cx + r / 2, cy + r), QPoint(cx - r / 2, cy + r - 1)}));
    p.setPen(QColor(kWriting));
    if (r > 3) p.drawLine(cx - r / 2, cy, cx + r / 2, cy - 1);
}

void DrawComputer(QPainter& p, int x, int y) {
    Fill(p, kInk, kLightGrey);
    p.drawRect(x + 4, y, 44, 32);  // the monitor
    Fill(p, kInk, kScreen);
    p.drawRect(x + 8, y + 4, 36, 24);
    p.setPen(QColor(kScreenLight));
    p.drawLine(x + 11, y + 8, x + 26, y + 8);
    p.drawLine(x + 11, y + 12, x + 34, y + 12);
    p.drawLine(x + 11, y + 16, x + 22, y + 16);
    Fill(p, kInk, kGrey);
    p.drawRect(x + 20, y + 33, 12, 3);  // the stand
    Fill(p, kInk, kLightGrey);
    p.drawRect(x, y + 37, 52, 8);  // the keyboard
    p.setPen(QColor(kDarkGrey));
    for (int kx = x + 3; kx < x + 50; kx += 4) p.drawPoint(kx, y + 40), p.drawPoint(kx + 2, y + 42);
}

void DrawMagnifier(QPainter& p, int cx, int cy) {
    p.setPen(QPen(QColor(kHandle), 4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(cx + 9, cy + 9, cx + 15, cy + 15);
    Fill(p, kInk, kGlass);
    p.setPen(QPen(QColor(kInk), 2));
    p.drawEllipse(QPoint(cx, cy), 9, 9);
    p.setPen(QColor(kPaper));
    p.drawLine(cx - 5, cy - 3, cx - 3, cy - 5);  // a glint
}
