#include "Glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int kHeight = 11;  // every glyph but Stop and Record is this tall

// Triangles pointing right or left, `w` wide and kHeight high, at x.
void AddRight(QPainterPath& path, qreal x, qreal w) {
    path.addPolygon(QPolygonF({{x, 0}, {x + w, kHeight / 2.0}, {x, qreal(kHeight)}}));
    path.closeSubpath();
}
void AddLeft(QPainterPath& path, qreal x, qreal w) {
    path.addPolygon(QPolygonF({{x + w, 0}, {x, kHeight / 2.0}, {x + w, qreal(kHeight)}}));
    path.closeSubpath();
}
void AddBar(QPainterPath& path, qreal x, qreal w) {
    path.addRect(x, 0, w, kHeight);
}

QPainterPath Shape(TMPBtnType button) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (button) {
        case btPlay:
            AddRight(path, 0, 6);
            break;
        case btPause:
            AddBar(path, 0, 3);
            AddBar(path, 6, 3);
            break;
        case btStop:
            path.addRect(0, 0, 9, 9);
            break;
        case btNext:
            AddRight(path, 0, 6);
            AddRight(path, 6, 6);
            AddBar(path, 12, 2);
            break;
        case btPrev:
            AddBar(path, 0, 2);
            AddLeft(path, 2, 6);
            AddLeft(path, 8, 6);
            break;
        case btStep:
            AddRight(path, 0, 6);
            AddRight(path, 6, 6);
            break;
        case btBack:
            AddLeft(path, 0, 6);
            AddLeft(path, 6, 6);
            break;
        case btRecord:
            path.addEllipse(0, 0, 10, 10);
            break;
        case btEject:
            path.addPolygon(QPolygonF({{0, 6}, {5.5, 0}, {11, 6}}));
            path.closeSubpath();
            path.addRect(0, 8, 11, 2);
            break;
    }
    return path;
}

QColor ColorOf(TMPBtnType button) {
    switch (button) {
        case btPlay:
            return QColor(0, 128, 0);
        case btPause:
            return QColor(128, 128, 0);
        case btStop:
            return QColor(128, 0, 0);
        case btNext:
        case btPrev:
            return QColor(0, 0, 160);
        case btStep:
        case btBack:
            return QColor(0, 128, 128);
        case btRecord:
            return QColor(224, 0, 0);
        case btEject:
            return QColor(0, 0, 0);
    }
    return Qt::black;
}

}  // namespace

QSize GlyphSize(TMPBtnType button) {
    return Shape(button).boundingRect().toAlignedRect().size();
}

void DrawGlyph(QPainter& painter, TMPBtnType button, const QRect& area, GlyphTone tone) {
    const QPainterPath path = Shape(button);
    const QSize size = GlyphSize(button);
    const QPointF origin(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.translate(origin);
    switch (tone) {
        case GlyphTone::Colored:
            painter.fillPath(path, ColorOf(button));
            break;
        case GlyphTone::Plain:
            painter.fillPath(path, Qt::black);
            break;
        case GlyphTone::Grey:
            // Etched: a light copy one pixel down and right shows under the grey one.
            painter.fillPath(path.translated(1, 1), QColor(255, 255, 255));
            painter.fillPath(path, QColor(128, 128, 128));
            break;
    }
    painter.restore();
}
