#include "MonthCalendar.h"

#include "CalendarGrid.h"
#include "TodayLine.h"
#include "core/Dispatch.h"
#include "core/Exception.h"

#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// A calendar grid costs more to build than the rest of a window together, and a hidden
// calendar may never be shown: the frame builds it on first show.
class CalendarFrame : public QWidget {
public:
    std::function<void()> onFirstShow;
    std::function<void(bool shown)> onShownOrHidden;  // runs inside the dispatch guard

protected:
    void showEvent(QShowEvent* event) override {
        if (onFirstShow) dispatch::Guarded(std::exchange(onFirstShow, nullptr));
        if (onShownOrHidden) dispatch::Guarded([this] { onShownOrHidden(true); });
        QWidget::showEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        if (onShownOrHidden) dispatch::Guarded([this] { onShownOrHidden(false); });
        QWidget::hideEvent(event);
    }
};

// Milliseconds from now to the next local midnight by the layer's clock; at least 1, so that
// a timer armed in the last moment of a day still waits for the next one.
int MillisecondsToMidnight() {
    const QDateTime now = CurrentDateTime();
    QDateTime midnight = now;  // in the clock's own zone
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    return int(std::clamp<qint64>(now.msecsTo(midnight), 1, 25 * 3600 * 1000));
}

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
    // One timer to the next midnight while the calendar is on screen, rather than a poll: the
    // circle and the line change days together even when nothing else repaints them.
    midnight_ = new QTimer(Widget());
    midnight_->setSingleShot(true);
    midnight_->setTimerType(Qt::PreciseTimer);
    QObject::connect(midnight_, &QTimer::timeout, midnight_,
                     [this] { dispatch::Guarded([this] { TodayChanged(); }); });
    static_cast<CalendarFrame*>(Widget())->onShownOrHidden = [this](bool shown) {
        if (!shown) return midnight_->stop();
        TodayChanged();  // a day may have ended while the calendar was hidden
    };
    ApplySettings();
    SetDate(date_);
}

void TMonthCalendar::TodayChanged() {
    grid_->TodayChanged();
    todayLine_->Refresh();
    midnight_->start(MillisecondsToMidnight());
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
