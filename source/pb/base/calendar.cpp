#include "base/calendar.hpp"

#include <pb/pb_abort.h>

#include <algorithm>
#include <chrono>

// The calendar repeats every 400 years. Whole cycles are counted here, and std::chrono, whose years have 16 bits, does
// the rest inside the cycle that begins with year 0.

namespace pb::calendar {
namespace {

constexpr int64_t yearsPerCycle = 400;
constexpr int64_t daysPerCycle = 146097;
constexpr std::chrono::sys_days firstDay = std::chrono::year(0) / 1 / 1;

std::chrono::year_month inFirstCycle(const Date& date) {
    const auto year = static_cast<int>(divide(date.year, yearsPerCycle).remainder);
    return std::chrono::year(year) / static_cast<int>(date.month);
}

// A shift that would leave the range of years aborts with the step that would: adding whole years, or carrying one
// year forwards or back.
constexpr char yearsAdded[] = "PB_INT_ADD_OK( (*tm)->year, years )";
constexpr char yearCarried[] = "PB_INT_ADD_OK( (*tm)->year, 1 )";
constexpr char yearBorrowed[] = "PB_INT_SUB_OK( (*tm)->year, 1 )";

int64_t checkedYear(Wide year, const char* step) {
    PB_ASSERT_AS(year >= PB_INT_MIN && year <= PB_INT_MAX, step);
    return static_cast<int64_t>(year);
}

Date dateOfNumber(Wide number, const char* step) {
    const auto [cycles, days] = divide(number, daysPerCycle);
    const std::chrono::year_month_day date = firstDay + std::chrono::days(days);
    return {checkedYear(cycles * yearsPerCycle + int{date.year()}, step), unsigned{date.month()}, unsigned{date.day()}};
}

}  // namespace

bool Date::inLeapYear() const {
    return inFirstCycle(*this).year().is_leap();
}

int64_t Date::daysInMonth() const {
    return unsigned{(inFirstCycle(*this) / std::chrono::last).day()};
}

Wide Date::number() const {
    const std::chrono::sys_days firstOfMonth = inFirstCycle(*this) / 1;
    return divide(year, yearsPerCycle).quotient * daysPerCycle + (firstOfMonth - firstDay).count() + day - 1;
}

int64_t Date::weekday() const {
    constexpr int64_t firstWeekday = std::chrono::weekday(firstDay).iso_encoding() - 1;
    return divide(number() + firstWeekday, 7).remainder;
}

Date Date::plusMonths(Wide months) const {
    // Whole years first, then the months, which may carry one more year either way.
    Date date{checkedYear(year + months / 12, yearsAdded), month + static_cast<int64_t>(months % 12), day};
    if (date.month > 12) {
        date = {checkedYear(Wide{date.year} + 1, yearCarried), date.month - 12, day};
    } else if (date.month < 1) {
        date = {checkedYear(Wide{date.year} - 1, yearBorrowed), date.month + 12, day};
    }
    // December has every day, so this never leaves the year.
    return date.valid() ? date : Date{date.year, date.month + 1, 1};
}

Date Date::plusDays(int64_t days) const {
    // Backwards, an invalid date passes through every day below it; forwards, it is the last of its month.
    if (days <= 0 && days > -day) {
        return {year, month, day + days};
    }
    const Date start{year, month, days > 0 ? std::min(day, daysInMonth()) : day};
    return dateOfNumber(start.number() + days, days > 0 ? yearCarried : yearBorrowed);
}

}  // namespace pb::calendar
