#include "MonthCalendar.h"

#include <QCalendarWidget>

#include <cmath>

TMonthCalendar::TMonthCalendar(TComponent* owner) : TControl(owner), calendar_(new QCalendarWidget) {
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SetWidget(calendar_);
}

QDate TMonthCalendar::ToQDate(double date) {
    return QDate(1899, 12, 30).addDays(qint64(std::floor(date)));
}

void TMonthCalendar::SetDate(double date) {
    date_ = date;
    const QDate day = ToQDate(date);
    calendar_->setSelectedDate(day);
    calendar_->setCurrentPage(day.year(), day.month());
}
