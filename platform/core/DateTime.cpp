#include "DateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kFirstDay = -693593;  // 1 January 0001
constexpr std::int64_t kLastDay = 2958465;   // 31 December 9999

QDate DayZero() {
    return QDate(1899, 12, 30);
}

TClockSource& Clock() {
    static TClockSource source;
    return source;
}

}  // namespace

std::optional<TDateTimeParts> DecodeDateTime(TDateTime value) {
    if (!std::isfinite(value) || std::abs(value) > 1e7) return std::nullopt;
    // Rounded to the millisecond first, so that a time a hair below midnight is the next day.
    const std::int64_t ms = std::llround(value * double(kMsPerDay));
    const std::int64_t days = ms / kMsPerDay;  // towards zero: the day of a negative value
    const std::int64_t time = std::llabs(ms) % kMsPerDay;
    if (days < kFirstDay || days > kLastDay) return std::nullopt;
    return TDateTimeParts{DayZero().addDays(days), QTime::fromMSecsSinceStartOfDay(int(time))};
}

TDateTime EncodeDateTime(const QDate& date, const QTime& time) {
    const double days = double(DayZero().daysTo(date));
    const double fraction = double(time.isValid() ? time.msecsSinceStartOfDay() : 0) / kMsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime CurrentDateTime() {
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

TClockSource SetClockSource(TClockSource source) {
    return std::exchange(Clock(), std::move(source));
}
