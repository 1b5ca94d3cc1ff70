#pragma once
// Date-times as layouts store them: days counted from 30 December 1899, the fraction the time
// of day. Before that day the count is negative and the fraction still counts forward from
// midnight (-1.25 is 29 December 1899, 06:00). Times are whole milliseconds.
//
// Also the wall clock the layer reads ("today", the time of day now), which tests replace.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>
#include <optional>

using TDateTime = double;

struct TDateTimeParts {
    QDate date;
    QTime time;
};

// The calendar day and time of day a value names; empty when it is not a number or names a
// day outside 1 January 0001 (-693593) to 31 December 9999 (2958465).
std::optional<TDateTimeParts> DecodeDateTime(TDateTime value);
TDateTime EncodeDateTime(const QDate& date, const QTime& time);

// The local wall clock: the system's, unless another has been set.
QDateTime CurrentDateTime();
using TClockSource = std::function<QDateTime()>;
// Replaces the clock (an empty source restores the system's); returns the one it replaced.
TClockSource SetClockSource(TClockSource source);
