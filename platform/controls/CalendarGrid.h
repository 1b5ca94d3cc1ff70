#pragma once
// The month calendar's grid: Qt's calendar, with today's date circled while its month is in
// view. Today comes from the layer's clock, read whenever the grid paints; the calendar
// repaints it when the day changes. GUI thread only.

#include <QCalendarWidget>

class CalendarGrid : public QCalendarWidget {
public:
    explicit CalendarGrid(QWidget* parent);

    bool TodayCircle() const { return todayCircle_; }
    void SetTodayCircle(bool on);
    // The locale's short day names where every one fits its column, else its narrow ones;
    // again whenever the columns change.
    void FitDayNames();
    // Paints every cell again: the clock's day changed.
    void TodayChanged() { updateCells(); }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitSmallSize();

    bool todayCircle_ = true;
};
