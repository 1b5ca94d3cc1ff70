#include "TodayLine.h"

#include "core/DateTime.h"
#include "core/Dispatch.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 2;  // pixels above and below the text
}

TodayLine::TodayLine(QWidget* parent) : QWidget(parent) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(Text());
}

QString TodayLine::Text() {
    return QStringLiteral("Today: ") +
           QLocale().toString(CurrentDateTime().date(), QLocale::ShortFormat);
}

QSize TodayLine::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(Text()), metrics.height() + 2 * kMargin);
}

void TodayLine::Refresh() {
    const QString text = Text();
    if (accessibleName() != text) setAccessibleName(text);
    updateGeometry();  // another day's date can be wider
    update();
}

void TodayLine::paintEvent(QPaintEvent* /*event*/) {
    const QString text = Text();
    // Read by screen readers; the day may have changed since the last painting.
    if (accessibleName() != text) setAccessibleName(text);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text);
}

void TodayLine::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    dispatch::Guarded([this] {
        if (onClick) onClick();
    });
}
