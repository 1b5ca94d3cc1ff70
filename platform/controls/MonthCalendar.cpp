#include "MonthCalendar.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// A calendar grid costs more to build than the rest of a window together, and a hidden
// calendar may never be shown: the frame builds it on first show.
class CalendarFrame : public QWidget {
public:
    std::function<void()> onFirstShow;

protected:
    void showEvent(QShowEvent* event) override {
        if (onFirstShow) std::exchange(onFirstShow, nullptr)();
        QWidget::showEvent(event);
    }
};

}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* owner) : TControl(owner) {
    auto* frame = new CalendarFrame;
    frame->setAccessibleName(QStringLiteral("Calendar"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    frame->onFirstShow = [this] { Calendar(); };
    SetWidget(frame);
}

QCalendarWidget* TMonthCalendar::Calendar() {
    if (calendar_) return calendar_;
    calendar_ = new QCalendarWidget(Widget());
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Widget()->layout()->addWidget(calendar_);
    SetDate(date_);
    return calendar_;
}

QDate TMonthCalendar::ToQDate(double date) {
    return QDate(1899, 12, 30).addDays(qint64(std::floor(date)));
}

void TMonthCalendar::SetDate(double date) {
    date_ = date;
    if (!calendar_) return;
    const QDate day = ToQDate(date);
    calendar_->setSelectedDate(day);
    calendar_->setCurrentPage(day.year(), day.month());
}
