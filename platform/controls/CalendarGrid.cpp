#include "CalendarGrid.h"

#include "core/DateTime.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

CalendarGrid::CalendarGrid(QWidget* parent) : QCalendarWidget(parent) {
    setGridVisible(false);
    // The range a stored date-time can name.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    FitSmallSize();
}

// A month calendar stands in a layout's small rectangle (204 x 154 with the today line);
// Qt's grid asks for more, and would rather cut its last week off than shrink its rows.
void CalendarGrid::FitSmallSize() {
    const int line = fontMetrics().height();
    if (auto* view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        view->verticalHeader()->setMinimumSectionSize(line);
        view->horizontalHeader()->setMinimumSectionSize(line);
    }
    for (auto* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setIconSize(QSize(line, line));
}

void CalendarGrid::SetTodayCircle(bool on) {
    todayCircle_ = on;
    update();
}

void CalendarGrid::resizeEvent(QResizeEvent* event) {
    QCalendarWidget::resizeEvent(event);
    FitDayNames();
}

// Qt cuts a name that does not fit down to a letter and an ellipsis.
void CalendarGrid::FitDayNames() {
    const int columns = verticalHeaderFormat() == NoVerticalHeader ? 7 : 8;
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int room = width() / columns - margin;
    const QLocale here = locale();
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(widest,
                          fontMetrics().horizontalAdvance(here.dayName(day, QLocale::ShortFormat)));
    setHorizontalHeaderFormat(widest <= room ? ShortDayNames : SingleLetterDayNames);
}

void CalendarGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QCalendarWidget::paintCell(painter, rect, date);
    if (!todayCircle_ || date != CurrentDateTime().date()) return;
    // Days of the neighbouring months fill the grid's edges; today is circled only in its own.
    if (date.month() != monthShown() || date.year() != yearShown()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0xc0, 0x00, 0x00), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}
