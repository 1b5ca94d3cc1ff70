#include "MonthCalendar.h"

#include "CalendarGrid.h"
#include "TodayLine.h"
#include "core/Dispatch.h"
#include "core/Exception.h"

#include <QLocale>
#include <QVBoxLayout>

#include <functional>

namespace {

// A calendar grid costs more to build than the rest of a window together, and a hidden
// calendar may never be shown: the frame builds it on first show.
class CalendarFrame : public QWidget {
public:
    std::function<void()> onFirstShow;

protected:
    void showEvent(QShowEvent* event) override {
        if (onFirstShow) dispatch::Guarded(std::exchange(onFirstShow, nullptr));
        QWidget::showEvent(event);
    }
};

TDateTimeParts Decoded(TDateTime date) {
    const auto parts = DecodeDateTime(date);
    if (!parts) throw Exception(QStringLiteral("%1 is not a valid date").arg(date, 0, 'g', 17));
    return *parts;
}

}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* owner) : TControl(owner) {
    auto* frame = new CalendarFrame;
    frame->setAccessibleName(QStringLiteral("Calendar"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    frame->onFirstShow = [this] { Calendar(); };
    SetWidget(frame);
}

const QStringList& TMonthCalendar::DayOfWeekNames() {
    static const QStringList names{
        QStringLiteral("dowMonday"),    QStringLiteral("dowTuesday"),
        QStringLiteral("dowWednesday"), QStringLiteral("dowThursday"),
        QStringLiteral("dowFriday"),    QStringLiteral("dowSaturday"),
        QStringLiteral("dowSunday"),    QStringLiteral("dowLocaleDefault")};
    return names;
}

QCalendarWidget* TMonthCalendar::Calendar() {
    if (!grid_) Build();
    return grid_;
}

void TMonthCalendar::Build() {
    grid_ = new CalendarGrid(Widget());
    todayLine_ = new TodayLine(Widget());
    Widget()->layout()->addWidget(grid_);
    Widget()->layout()->addWidget(todayLine_);
    // Only the media player bar is a tab stop; the grid takes the focus when clicked.
    for (QWidget* child : Widget()->findChildren<QWidget*>())
        if (child->focusPolicy() & Qt::TabFocus) child->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(grid_, &QCalendarWidget::selectionChanged, grid_,
                     dispatch::Guard([this] { SelectionChanged(); }));
    todayLine_->onClick = [this] {
        const QDate today = CurrentDateTime().date();
        SetDate(EncodeDateTime(today, Decoded(date_).time));
    };
    ApplySettings();
    SetDate(date_);
}

void TMonthCalendar::ApplySettings() {
    if (!grid_) return;
    grid_->SetTodayCircle(showTodayCircle_);
    grid_->setVerticalHeaderFormat(weekNumbers_ ? QCalendarWidget::ISOWeekNumbers
                                                : QCalendarWidget::NoVerticalHeader);
    grid_->FitDayNames();
    grid_->setFirstDayOfWeek(firstDayOfWeek_ == TCalDayOfWeek::dowLocaleDefault
                                 ? QLocale().firstDayOfWeek()
                                 : Qt::DayOfWeek(int(firstDayOfWeek_) + 1));
    todayLine_->setVisible(showToday_);
}

void TMonthCalendar::SetDate(TDateTime date) {
    const QDate day = Decoded(date).date;
    date_ = date;
    if (!grid_) return;
    grid_->setSelectedDate(day);
    grid_->setCurrentPage(day.year(), day.month());
}

void TMonthCalendar::SelectionChanged() {
    const TDateTimeParts stored = Decoded(date_);
    const QDate selected = grid_->selectedDate();
    if (selected != stored.date) date_ = EncodeDateTime(selected, stored.time);
}

void TMonthCalendar::Loaded() {
    date_ = EncodeDateTime(Decoded(date_).date, CurrentDateTime().time());
}

void TMonthCalendar::SetShowToday(bool on) {
    showToday_ = on;
    ApplySettings();
}

void TMonthCalendar::SetShowTodayCircle(bool on) {
    showTodayCircle_ = on;
    ApplySettings();
}

void TMonthCalendar::SetWeekNumbers(bool on) {
    weekNumbers_ = on;
    ApplySettings();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek day) {
    firstDayOfWeek_ = day;
    ApplySettings();
}

void TMonthCalendar::SetMultiSelect(bool on) {
    if (on) throw EInvalidOperation(QStringLiteral("a range of days cannot be selected"));
}

void TMonthCalendar::SetMaxSelectRange(int days) {
    if (days < 1) throw Exception(QStringLiteral("the range must span at least one day"));
    maxSelectRange_ = days;
}
