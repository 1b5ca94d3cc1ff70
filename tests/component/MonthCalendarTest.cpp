// The month calendar: in the multimedia player's real window, and from layouts of its own.
// "Today" comes from a clock the test sets, never from the system's.
#include "ControlClasses.h"
#include "ProcessUsage.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "controls/MonthCalendar.h"
#include "core/DateTime.h"
#include "forms/Published.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using testing_support::WaitFor;

namespace {

QCalendarWidget* GridOf(TMonthCalendar* calendar) {
    return calendar->Widget()->findChild<QCalendarWidget*>();
}

QTableView* DaysOf(QCalendarWidget* grid) {
    return grid->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The line naming today, found as a screen reader finds it.
QWidget* TodayLineOf(TMonthCalendar* calendar) {
    for (QWidget* child : calendar->Widget()->findChildren<QWidget*>())
        if (child->accessibleName().startsWith(QStringLiteral("Today: "))) return child;
    return nullptr;
}

// Where the grid draws today's circle: what its picture loses when the circle is turned off.
// Empty when no circle is drawn.
QRect CircleDrawn(TMonthCalendar* calendar) {
    QCalendarWidget* grid = GridOf(calendar);
    const bool was = calendar->ShowTodayCircle();
    const QImage with = grid->grab().toImage();
    calendar->SetShowTodayCircle(false);
    const QImage without = grid->grab().toImage();
    calendar->SetShowTodayCircle(was);
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    return changed;
}

// Replaces the layer's clock for the fixture's lifetime.
class FixedClock {
public:
    FixedClock() : previous_(SetClockSource([this] { return now; })) {}
    ~FixedClock() { SetClockSource(previous_); }
    QDateTime now{QDate(2026, 7, 15), QTime(9, 30, 15)};

private:
    TClockSource previous_;
};

class PlayerCalendar : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();  // the window is made at the clock's time
        calendar = form->MonthCalendar1;
    }
    // Chooses "Kalendarz" and lets the calendar lay itself out.
    void Kalendarz() {
        form->Wyjscie1->Action()->trigger();
        WaitFor([this] {
            QCalendarWidget* grid = GridOf(calendar);
            return grid && grid->height() > calendar->Height() / 2;
        });
    }

    FixedClock clock;
    TMonthCalendar* calendar = nullptr;
};

TEST_F(PlayerCalendar, TheStoredDateKeepsItsDayAndTakesTheTimeOfDayTheWindowIsMade) {
    EXPECT_EQ(calendar->Date(), EncodeDateTime(QDate(2004, 2, 14), QTime(9, 30, 15)));
    ShowActive();
    // Hidden, so its grid is not built yet.
    EXPECT_FALSE(calendar->Widget()->isVisible());
    EXPECT_EQ(GridOf(calendar), nullptr);
}

TEST_F(PlayerCalendar, TheFirstKalendarzShowsFebruary2004WithThe14thSelected) {
    ShowActive();
    Kalendarz();
    ASSERT_TRUE(calendar->Widget()->isVisible());
    EXPECT_EQ(calendar->Widget()->geometry(), QRect(8, 0, 204, 154));
    QCalendarWidget* grid = GridOf(calendar);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->selectedDate(), QDate(2004, 2, 14));
    EXPECT_EQ(grid->yearShown(), 2004);
    EXPECT_EQ(grid->monthShown(), 2);
    EXPECT_EQ(grid->selectionMode(), QCalendarWidget::SingleSelection);
    EXPECT_EQ(grid->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(grid->firstDayOfWeek(), QLocale().firstDayOfWeek());

    // Today's line at the bottom, within the calendar's rectangle, naming the clock's day.
    QWidget* today = TodayLineOf(calendar);
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->isVisible());
    EXPECT_EQ(today->accessibleName(),
              "Today: " + QLocale().toString(QDate(2026, 7, 15), QLocale::ShortFormat));
    EXPECT_GE(today->geometry().top(), grid->geometry().bottom());
    EXPECT_LE(today->geometry().bottom(), calendar->Widget()->height() - 1);
    // All six weeks of the grid show whole: none is cut off at the bottom.
    QTableView* days = DaysOf(grid);
    ASSERT_NE(days, nullptr);
    const int last = days->model()->rowCount() - 1;
    EXPECT_LE(days->rowViewportPosition(last) + days->rowHeight(last), days->viewport()->height());
    EXPECT_GE(days->rowHeight(last), days->fontMetrics().height());
    // Today lies in 2026, out of view: nothing is circled.
    EXPECT_TRUE(CircleDrawn(calendar).isEmpty());
}

TEST_F(PlayerCalendar, TodayIsCircledOnlyWhileItsMonthIsInView) {
    clock.now = QDateTime(QDate(2004, 2, 20), QTime(12, 0));
    ShowActive();
    Kalendarz();
    QCalendarWidget* grid = GridOf(calendar);
    const QRect circle = CircleDrawn(calendar);
    ASSERT_FALSE(circle.isEmpty());
    // Around one day's cell, not across the grid.
    QTableView* days = DaysOf(grid);
    EXPECT_LE(circle.width(), days->columnWidth(0) + 1);
    EXPECT_LE(circle.height(), days->rowHeight(1) + 1);

    grid->setCurrentPage(2004, 4);  // the 20th of February is not among April's grid days
    EXPECT_TRUE(CircleDrawn(calendar).isEmpty());
    grid->setCurrentPage(2004, 3);  // March's first row shows 23 to 29 February, not the 20th
    EXPECT_TRUE(CircleDrawn(calendar).isEmpty());
    clock.now = QDateTime(QDate(2004, 2, 26), QTime(12, 0));  // shown, but February's day
    EXPECT_TRUE(CircleDrawn(calendar).isEmpty());
    clock.now = QDateTime(QDate(2004, 3, 20), QTime(12, 0));  // the day moved on
    EXPECT_FALSE(CircleDrawn(calendar).isEmpty());
}

// A clock that runs at the real pace from where the test sets it, so that a test crosses
// midnight in a moment.
class RunningClock {
public:
    explicit RunningClock(const QDateTime& start) : start_(start) {
        elapsed_.start();
        previous_ = SetClockSource([this] { return start_.addMSecs(elapsed_.elapsed()); });
    }
    ~RunningClock() { SetClockSource(previous_); }

private:
    QDateTime start_;
    QElapsedTimer elapsed_;
    TClockSource previous_;
};

// Counts the paintings of a widget that come once the clock has left `day`.
class PaintsAfter : public QObject {
public:
    PaintsAfter(QWidget* widget, QDate day) : day_(day) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && CurrentDateTime().date() != day_) ++count;
        return false;
    }

private:
    QDate day_;
};

struct Midnight {
    QDate day;          // the day that ends, in February 2004 as the calendar shows
    bool circledAfter;  // whether the next day is circled in that month's grid
};

void PrintTo(const Midnight& midnight, std::ostream* out) {
    *out << midnight.day.toString(Qt::ISODate).toStdString();
}

class CalendarAtMidnight : public PlayerCalendar, public testing::WithParamInterface<Midnight> {};

// Nothing but the clock prompts either to repaint: no input, no other window.
TEST_P(CalendarAtMidnight, TheCircleAndTheTodayLineMoveToTheNewDayTogether) {
    const QDate day = GetParam().day;
    ShowActive();
    Kalendarz();
    calendar->Widget()->hide();
    const int margin =
        testing_support::kSanitized ? 4000 : 1500;  // before midnight, to look at the old day
    RunningClock running(QDateTime(day, QTime(23, 59, 59)).addMSecs(1000 - margin));
    calendar->Widget()->show();
    QWidget* line = TodayLineOf(calendar);
    ASSERT_NE(line, nullptr);
    const auto named = [](QDate d) {
        return "Today: " + QLocale().toString(d, QLocale::ShortFormat);
    };
    testing_support::PumpFor(100);
    ASSERT_EQ(CurrentDateTime().date(), day) << "midnight came before the calendar was shown";
    EXPECT_EQ(line->accessibleName(), named(day));
    EXPECT_FALSE(CircleDrawn(calendar).isEmpty());
    const PaintsAfter linePaints(line, day);
    const PaintsAfter gridPaints(DaysOf(GridOf(calendar))->viewport(), day);

    EXPECT_TRUE(
        WaitFor([&] { return line->accessibleName() == named(day.addDays(1)); }, margin + 5000))
        << "the line still says " << line->accessibleName().toStdString();
    EXPECT_TRUE(WaitFor([&] { return linePaints.count > 0 && gridPaints.count > 0; }))
        << "repainted after midnight: the line " << linePaints.count << " times, the grid "
        << gridPaints.count << " times";
    EXPECT_EQ(CircleDrawn(calendar).isEmpty(), !GetParam().circledAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Days, CalendarAtMidnight,
    testing::Values(Midnight{QDate(2004, 2, 14), true},    // the circle moves a day on
                    Midnight{QDate(2004, 2, 29), false}),  // into March, out of view
    [](const testing::TestParamInfo<Midnight>& info) {
        return info.param.circledAfter ? std::string("WithinTheMonth")
                                       : std::string("AtTheMonthsEnd");
    });

TEST_F(PlayerCalendar, ASecondKalendarzKeepsTheMonthAndDayTheUserChose) {
    ShowActive();
    Kalendarz();
    QCalendarWidget* grid = GridOf(calendar);
    auto* next = grid->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(grid->monthShown(), 3);
    // The user picks a day in the middle of March's grid.
    QTableView* days = DaysOf(grid);
    const QPoint cell(days->columnViewportPosition(3) + days->columnWidth(3) / 2,
                      days->rowViewportPosition(3) + days->rowHeight(3) / 2);
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cell);
    const QDate chosen = grid->selectedDate();
    ASSERT_EQ(chosen.month(), 3);
    EXPECT_EQ(calendar->Date(), EncodeDateTime(chosen, QTime(9, 30, 15)));

    Kalendarz();
    EXPECT_TRUE(calendar->Widget()->isVisible());
    EXPECT_EQ(GridOf(calendar), grid);
    EXPECT_EQ(grid->yearShown(), 2004);
    EXPECT_EQ(grid->monthShown(), 3);
    EXPECT_EQ(grid->selectedDate(), chosen);
}

TEST_F(PlayerCalendar, AClickOnTheTodayLineGoesToToday) {
    ShowActive();
    Kalendarz();
    QWidget* today = TodayLineOf(calendar);
    ASSERT_NE(today, nullptr);
    QTest::mouseClick(today, Qt::LeftButton);
    QCalendarWidget* grid = GridOf(calendar);
    EXPECT_EQ(grid->selectedDate(), QDate(2026, 7, 15));
    EXPECT_EQ(grid->monthShown(), 7);
    EXPECT_EQ(grid->yearShown(), 2026);
    EXPECT_EQ(calendar->Date(), EncodeDateTime(QDate(2026, 7, 15), QTime(9, 30, 15)));
}

TEST_F(PlayerCalendar, ASetDateSelectsTheDayAndShowsItsMonth) {
    ShowActive();
    Kalendarz();
    calendar->SetDate(-1.25);
    QCalendarWidget* grid = GridOf(calendar);
    EXPECT_EQ(grid->selectedDate(), QDate(1899, 12, 29));
    EXPECT_EQ(grid->monthShown(), 12);
    EXPECT_EQ(grid->yearShown(), 1899);
    EXPECT_EQ(calendar->Date(), -1.25);
    EXPECT_THROW(calendar->SetDate(1e9), Exception);
    EXPECT_EQ(calendar->Date(), -1.25);
}

TEST_F(PlayerCalendar, StaysOutOfTheTabChainOnceShown) {
    ShowActive();
    Kalendarz();
    QWidget* bar = form->MediaPlayer1->Widget();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == bar; }));
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(bar, key);
        EXPECT_EQ(QApplication::focusWidget(), bar) << key;
    }
    // A click still gives the grid the keyboard.
    QTableView* days = DaysOf(GridOf(calendar));
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->viewport()->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), days);
}

TEST(CalendarLocale, TheFirstDayOfTheWeekFollowsTheUsersLocale) {
    testing_support::InitializeApplication();
    const QLocale before;
    const std::pair<QLocale, Qt::DayOfWeek> cases[] = {
        {QLocale(QLocale::Polish, QLocale::Poland), Qt::Monday},
        {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Sunday},
        {QLocale(QLocale::Arabic, QLocale::Egypt), Qt::Saturday},
    };
    for (const auto& [locale, first] : cases) {
        QLocale::setDefault(locale);
        TForm1 form(Application);
        form.Show();
        form.Wyjscie1->Action()->trigger();
        EXPECT_EQ(GridOf(form.MonthCalendar1)->firstDayOfWeek(), first)
            << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

// A window holding one calendar, from a layout of the test's own.
class TCalendarForm : public TForm {
public:
    explicit TCalendarForm(TComponent* owner) : TForm(owner) {}
    QString ClassName() const override { return QStringLiteral("TCalendarForm"); }
    void Load(const QString& calendarProperties) {
        Published published;
        published.Field("Calendar1", Calendar1);
        const QString text =
            "Form1: TCalendarForm {\n  ClientWidth = 300\n  ClientHeight = 200\n"
            "  Calendar1: TMonthCalendar {\n    Width = 230\n    Height = 170\n" +
            calendarProperties + "\n  }\n}";
        LoadForm(*this, text, "calendar.layout", testing_support::ControlClasses(), published);
    }
    TMonthCalendar* Calendar1 = nullptr;
};

TEST(CalendarLayout, TheStoredSettingsShapeTheGrid) {
    FixedClock clock;
    TComponent owner(nullptr);
    auto* form = new TCalendarForm(&owner);
    form->Load(
        "    Date = 36526.5\n    ShowToday = False\n    ShowTodayCircle = False\n"
        "    WeekNumbers = True\n    FirstDayOfWeek = dowWednesday\n    MultiSelect = False\n"
        "    MaxSelectRange = 7");
    TMonthCalendar* calendar = form->Calendar1;
    EXPECT_EQ(calendar->Date(), EncodeDateTime(QDate(2000, 1, 1), QTime(9, 30, 15)));
    EXPECT_EQ(calendar->MaxSelectRange(), 7);
    form->Show();
    QCalendarWidget* grid = GridOf(calendar);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->selectedDate(), QDate(2000, 1, 1));
    EXPECT_EQ(grid->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(grid->firstDayOfWeek(), Qt::Wednesday);
    EXPECT_FALSE(TodayLineOf(calendar)->isVisible());
    clock.now = QDateTime(QDate(2000, 1, 3), QTime(8, 0));  // in view, yet not circled
    EXPECT_TRUE(CircleDrawn(calendar).isEmpty());

    // Changed while shown, the grid follows.
    calendar->SetShowToday(true);
    calendar->SetWeekNumbers(false);
    calendar->SetFirstDayOfWeek(TCalDayOfWeek::dowSunday);
    calendar->SetShowTodayCircle(true);
    EXPECT_FALSE(CircleDrawn(calendar).isEmpty());
    EXPECT_TRUE(TodayLineOf(calendar)->isVisible());
    EXPECT_EQ(grid->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(grid->firstDayOfWeek(), Qt::Sunday);
}

TEST(CalendarLayout, DayNamesAreShortWhereTheyFitAndALetterWhereNot) {
    TComponent owner(nullptr);
    auto* form = new TCalendarForm(&owner);
    form->Load("    Left = 0");
    form->Show();
    TMonthCalendar* calendar = form->Calendar1;
    QCalendarWidget* grid = GridOf(calendar);
    for (auto [width, format] : {std::pair{420, QCalendarWidget::ShortDayNames},
                                 std::pair{150, QCalendarWidget::SingleLetterDayNames},
                                 std::pair{420, QCalendarWidget::ShortDayNames}}) {
        calendar->SetWidth(width);
        EXPECT_TRUE(WaitFor([&] { return grid->width() == width; }));
        EXPECT_EQ(grid->horizontalHeaderFormat(), format) << width;
    }
}

TEST(CalendarLayout, WhatItCannotBeIsAnErrorWithItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"    MultiSelect = True",
         "calendar.layout:7:19: MultiSelect: a range of days cannot be selected"},
        {"    Date = 2958466", "calendar.layout:7:12: Date: 2958466 is not a valid date"},
        {"    Date = -693594.5", "calendar.layout:7:12: Date: -693594.5 is not a valid date"},
        {"    MaxSelectRange = 0",
         "calendar.layout:7:22: MaxSelectRange: the range must span at least one day"},
        {"    FirstDayOfWeek = dowFunday",
         "calendar.layout:7:22: FirstDayOfWeek: expected one of dowMonday, dowTuesday, "
         "dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday, dowLocaleDefault, "
         "found dowFunday"},
    };
    for (const auto& [body, message] : cases) {
        TComponent owner(nullptr);
        auto* form = new TCalendarForm(&owner);
        try {
            form->Load(body);
            ADD_FAILURE() << "loaded: " << body;
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

}  // namespace
