// Date-times as layouts store them: whole days from 30 December 1899 and the time of day.
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DecodeCase {
    double value;
    QDate date;
    QTime time;
};

TEST(DateTime, DecodesDaysFromTheEndOf1899AndTheTimeOfDay) {
    const DecodeCase cases[] = {
        {38031.75071451389, {2004, 2, 14}, {18, 1, 1, 734}},  // a stored calendar date
        {0, {1899, 12, 30}, {0, 0}},
        {1, {1899, 12, 31}, {0, 0}},
        {2, {1900, 1, 1}, {0, 0}},
        {36526, {2000, 1, 1}, {0, 0}},
        {0.25, {1899, 12, 30}, {6, 0}},
        {1.5, {1899, 12, 31}, {12, 0}},
        {36526.999988426, {2000, 1, 1}, {23, 59, 59}},  // 86399 s of a day, to the ms
        {0.9999999999, {1899, 12, 31}, {0, 0}},         // a hair below midnight is midnight
        // Before day 0 the day counts back while the fraction still counts the time forward.
        {-1, {1899, 12, 29}, {0, 0}},
        {-1.25, {1899, 12, 29}, {6, 0}},
        {-0.5, {1899, 12, 30}, {12, 0}},
        {-36522.75, {1800, 1, 1}, {18, 0}},
        {-53797, {1752, 9, 14}, {0, 0}},
        {-693593, {1, 1, 1}, {0, 0}},
        {2958465.5, {9999, 12, 31}, {12, 0}},
        {-693593.9999, {1, 1, 1}, {23, 59, 51, 360}},  // still the first day
    };
    for (const DecodeCase& c : cases) {
        const auto parts = DecodeDateTime(c.value);
        ASSERT_TRUE(parts.has_value()) << c.value;
        EXPECT_EQ(parts->date, c.date) << c.value;
        EXPECT_EQ(parts->time, c.time) << c.value;
    }
}

TEST(DateTime, NamesNoDayOutsideTheYears1To9999OrForWhatIsNoNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {-693594.0, -693593.9999999999, 2958466.0, 2958465.9999999999, 1e300,
                         -1e300, inf, -inf, std::nan("")})
        EXPECT_FALSE(DecodeDateTime(value).has_value()) << value;
}

struct EncodeCase {
    QDate date;
    QTime time;
    double value;
};

TEST(DateTime, EncodesADayAndATimeOfDay) {
    const EncodeCase cases[] = {
        {{2004, 2, 14}, {18, 1, 1, 734}, 38031.75071451389},
        {{1899, 12, 30}, {0, 0}, 0},
        {{1899, 12, 30}, {18, 0}, 0.75},
        {{1899, 12, 31}, {6, 0}, 1.25},
        {{1899, 12, 29}, {6, 0}, -1.25},
        {{1800, 1, 1}, {18, 0}, -36522.75},
        {{1, 1, 1}, {0, 0}, -693593},
        {{2004, 2, 14}, QTime(), 38031},  // no time: midnight
    };
    for (const EncodeCase& c : cases) {
        const double value = EncodeDateTime(c.date, c.time);
        EXPECT_NEAR(value, c.value, 1e-9) << c.date.toString(Qt::ISODate).toStdString();
        const auto back = DecodeDateTime(value);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->date, c.date);
        EXPECT_EQ(back->time, c.time.isValid() ? c.time : QTime(0, 0));
    }
}

TEST(DateTime, TheClockCanBeSetAndGivenBack) {
    const QDateTime fixed(QDate(2031, 7, 4), QTime(9, 30));
    const TClockSource before = SetClockSource([fixed] { return fixed; });
    EXPECT_FALSE(before);
    EXPECT_EQ(CurrentDateTime(), fixed);
    EXPECT_TRUE(SetClockSource({}));
    // The system's clock again: it moves on from when it was read.
    const QDateTime system = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(CurrentDateTime().secsTo(system)), 5);
}

}  // namespace
