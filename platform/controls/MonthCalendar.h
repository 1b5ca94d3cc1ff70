#pragma once
// The month calendar. Date is a day count from 30 December 1899, the fraction the time of
// day, as layouts store dates.

#include "core/Control.h"

#include <QDate>

class QCalendarWidget;

class TMonthCalendar : public TControl {
public:
    explicit TMonthCalendar(TComponent* owner);
    double Date() const { return date_; }
    void SetDate(double date);
    // Not a tab stop: it takes the focus only when clicked.
    bool TabStop() const override { return false; }

    // The calendar grid; built the first time the control is shown.
    QCalendarWidget* Calendar();

    static QDate ToQDate(double date);

private:
    QCalendarWidget* calendar_ = nullptr;  // owned by the control's widget
    double date_ = 0;
};
