/// The proleptic Gregorian calendar for every 64-bit year.
#pragma once

#include <compare>
#include <cstdint>

namespace pb::calendar {

/// Wide enough for the seconds between any two dates.
using Wide = __int128;

struct Division {
    Wide quotient;
    int64_t remainder;
};

/// Division that rounds down, so that the remainder is never negative.
constexpr Division divide(Wide value, int64_t divisor) {
    const auto remainder = static_cast<int64_t>((value % divisor + divisor) % divisor);
    return {(value - remainder) / divisor, remainder};
}

/// The day may lie beyond the end of the month.
struct Date {
    int64_t year = 0;
    int64_t month = 1;
    int64_t day = 1;

    auto operator<=>(const Date&) const = default;

    bool inLeapYear() const;
    int64_t daysInMonth() const;
    bool valid() const { return day <= daysInMonth(); }
    /// The days since 1 January of year 0. A day beyond the end of its month counts on into the next.
    Wide number() const;
    /// 0 for Monday.
    int64_t weekday() const;

    /// Both abort if the year leaves 64 bits.
    Date plusMonths(Wide months) const;
    Date plusDays(int64_t days) const;
};

}  // namespace pb::calendar
