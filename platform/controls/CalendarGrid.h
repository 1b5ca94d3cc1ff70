#pragma once
// The month calendar's grid: Qt's calendar, with today's date circled while its month is in
// view. Today comes from the layer's clock, read whenever the grid paints. GUI thread only.

#include <QCalendarWidget>

class CalendarGrid : public QCalendarWidget {
public:
    explicit CalendarGrid(QWidget* parent);

    bool TodayCircle() const { return todayCircle_; }
    void SetTodayCircle(bool on);

    // The colour of the circle, for whoever checks what the grid draws.
    static QColor CircleColor();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitSmallSize();
    void ChooseDayNames(int width);

    bool todayCircle_ = true;
};
