#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

void DrawSpeaker(QPainter& p, const QRectF& box) {
    p.setPen(QPen(QColor(20, 20, 30), 2));
    QLinearGradient wood(box.topLeft(), box.topRight());
    wood.setColorAt(0, QColor(60, 45, 70));
    wood.setColorAt(1, QColor(35, 25, 45));
    p.setBrush(wood);
    p.drawRoundedRect(box, 6, 6);
    const QPointF tweeter(box.center().x(), box.top() + box.height() * 0.22);
    const QPointF woofer(box.center().x(), box.top() + box.height() * 0.64);
    for (auto [centre, r] :
         {std::pair{tweeter, box.width() * 0.18}, std::pair{woofer, box.width() * 0.36}}) {
        QRadialGradient cone(centre, r);
        cone.setColorAt(0, QColor(200, 200, 215));
        cone.setColorAt(0.3, QColor(90, 90, 110));
        cone.setColorAt(1, QColor(25, 25, 35));
        p.setBrush(cone);
        p.drawEllipse(centre, r, r);
        p.setBrush(QColor(230, 230, 240));
        p.drawEllipse(centre, r * 0.18, r * 0.18);
    }
}

void DrawNote(QPainter& p, QPointF head, double scale, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.save();
    p.translate(head);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 6 * scale, 4.2 * scale);
    p.restore();
    p.drawRect(QRectF(head.x() + 4.6 * scale, head.y() - 26 * scale, 1.8 * scale, 26 * scale));
    QPainterPath flag;
    flag.moveTo(head.x() + 6.4 * scale, head.y() - 26 * scale);
    flag.cubicTo(head.x() + 16 * scale, head.y() - 18 * scale, head.x() + 12 * scale,
                 head.y() - 10 * scale, head.x() + 10 * scale, head.y() - 6 * scale);
    flag.lineTo(head.x() + 6.4 * scale, head.y() - 18 * scale);
    p.drawPath(flag);
}

}  // namespace

QImage DrawBackdrop() {
    QImage image(225, 241, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 241);
    sky.setColorAt(0, QColor(30, 20, 70));
    sky.setColorAt(0.55, QColor(120, 40, 120));
    sky.setColorAt(1, QColor(240, 130, 60));
    p.fillRect(image.rect(), sky);

    // Sound waves fanning out from the speaker.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(QColor(255, 220, 255, 150 - i * 25), 2));
        p.drawArc(QRectF(40 - i * 14, 10 - i * 14, 100 + i * 28, 100 + i * 28), -40 * 16, 80 * 16);
    }
    DrawSpeaker(p, QRectF(18, 12, 62, 98));
    DrawNote(p, QPointF(120, 70), 1.1, QColor(255, 240, 160));
    DrawNote(p, QPointF(146, 92), 0.8, QColor(180, 240, 255));
    DrawNote(p, QPointF(104, 104), 0.7, QColor(255, 190, 220));

    // An equaliser in the strip that the list and the "Add" button leave free, from x 193 and
    // y 145 to the bottom right corner.
    const int heights[] = {34, 58, 46};
    for (int i = 0; i < 3; ++i) {
        const int h = heights[i];
        QLinearGradient bar(0, 236 - h, 0, 236);
        bar.setColorAt(0, QColor(255, 255, 120));
        bar.setColorAt(1, QColor(255, 90, 40));
        p.fillRect(QRectF(197 + i * 9, 236 - h, 6, h), bar);
    }
    p.end();
    return image;
}
