#pragma once
// The month calendar: a grid of one month with a line naming today under it. Date is the
// selected day as a date-time (core/DateTime.h); the user's selection updates it and keeps its
// time of day. Only one day is ever selected.

#include "core/Control.h"
#include "core/DateTime.h"

class CalendarGrid;
class QCalendarWidget;
class QTimer;
class TodayLine;

enum class TCalDayOfWeek {
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday,
    dowSunday,
    dowLocaleDefault
};

class TMonthCalendar : public TControl {
public:
    explicit TMonthCalendar(TComponent* owner);

    TDateTime Date() const { return date_; }
    // Selects the day and brings its month into view. Throws Exception for a value that
    // names no day (core/DateTime.h).
    void SetDate(TDateTime date);
    bool ShowToday() const { return showToday_; }
    void SetShowToday(bool on);
    bool ShowTodayCircle() const { return showTodayCircle_; }
    void SetShowTodayCircle(bool on);
    bool WeekNumbers() const { return weekNumbers_; }
    void SetWeekNumbers(bool on);
    TCalDayOfWeek FirstDayOfWeek() const { return firstDayOfWeek_; }
    void SetFirstDayOfWeek(TCalDayOfWeek day);
    bool MultiSelect() const { return false; }
    // A range of days cannot be selected: throws EInvalidOperation when asked for one.
    void SetMultiSelect(bool on);
    // The longest range a multiple selection may span, in days; at least 1.
    int MaxSelectRange() const { return maxSelectRange_; }
    void SetMaxSelectRange(int days);

    // Not a tab stop: it takes the focus only when clicked.
    bool TabStop() const override { return false; }
    // The stored date keeps its day and takes the time of day at which the window is made.
    void Loaded() override;

    // The grid; built the first time the control is shown.
    QCalendarWidget* Calendar();

    static const QStringList& DayOfWeekNames();

private:
    void Build();
    void ApplySettings();
    void SelectionChanged();
    // Shows the clock's day in the grid and the line, and waits for the next midnight.
    void TodayChanged();

    CalendarGrid* grid_ = nullptr;    // owned by the control's widget
    TodayLine* todayLine_ = nullptr;  // owned by the control's widget
    QTimer* midnight_ = nullptr;      // owned by the control's widget; runs while it is shown
    TDateTime date_ = 0;
    bool showToday_ = true;
    bool showTodayCircle_ = true;
    bool weekNumbers_ = false;
    TCalDayOfWeek firstDayOfWeek_ = TCalDayOfWeek::dowLocaleDefault;
    int maxSelectRange_ = 31;
};
