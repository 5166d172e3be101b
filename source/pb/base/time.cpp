/*
 * Holds a UTC date and time of day as separate fields, with functions to create, read, set, shift,
 * compare and convert them. The setters check at most the range of their own field, so a
 * combination such as 31 February can exist until pbTimeValid() is asked. Functions that change a
 * time take a reference to it and work on an unshared object or assign a new one. Shifts carry
 * from seconds up to days, while differences are taken between plain counts of seconds in a wider
 * integer type. The time recorded at startup is kept until shutdown.
 */
#include <pb/pb_time.h>

#include <pb/pb_month.h>
#include <pb/pb_weekday.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>

#include <climits>
#include <ctime>

#include "base/calendar.hpp"
#include "runtime/components.hpp"

using pb::calendar::Date;
using pb::calendar::Wide;

struct PbTime : pb::Object<PbTime> {
    Date date;
    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;

    /// The seconds since the start of year 0, with leap seconds at face value.
    Wide number() const { return ((date.number() * 24 + hour) * 60 + minute) * 60 + second; }

    void shiftHours(int64_t hours) { date = date.plusDays(addWithCarry(hour, hours, 24)); }
    void shiftMinutes(int64_t minutes) { shiftHours(addWithCarry(minute, minutes, 60)); }
    // Each unit passes its carry to the next larger one: 23:59:59 plus 1 second carries 1 into the
    // minutes, the hours and then the date. Even a shift by 0 turns second 60 into second 0 of the
    // next minute.
    void shiftSeconds(int64_t seconds) { shiftMinutes(addWithCarry(second, seconds, 60)); }

    // Goes field by field instead of using number(), which gives 23:59:60 and the following
    // 00:00:00 the same value. Here the leap second sorts first.
    int64_t compare(const PbTime& other) const {
        return pb::compareBy(*this, other, &PbTime::date, &PbTime::hour, &PbTime::minute, &PbTime::second);
    }

    PB_NEW(PbString) toString() const {
        Ref text = pb::format("UTC %i-%02i-%02i %02i:%02i:%02i", date.year, date.month, date.day, hour, minute, second);
        // A date that does not exist has no weekday, so the text then ends after the time of day.
        if (date.valid()) {
            pbStringAppend(text.slot(), pb::format(" (%~s)", pbWeekdayToString(date.weekday())));
        }
        return text;
    }

private:
    // Leaves the remainder in the field and returns the carry: hour 23 plus 2 makes 25, which
    // leaves 1 and carries 1. The sum is formed in Wide because `count` may lie near the limits of
    // int64_t; divided by 24 or 60, the carry fits again.
    static int64_t addWithCarry(int64_t& field, int64_t count, int64_t base) {
        const auto [carry, rest] = pb::calendar::divide(Wide{field} + count, base);
        field = rest;
        return static_cast<int64_t>(carry);
    }
};
PB_DEFINE_CLASS(PbTime, pbTime, PB_TIME);

namespace {

constexpr int64_t structTmFirstYear = 1900;

// Initialized at compile time, so it does not depend on the order in which other static objects
// are set up.
constinit pb::Global<PbTime> started;

const PbTime& checked(PbTime* tm) {
    PB_ASSERT(tm);
    return *tm;
}

}  // namespace

void pb___TimeStartup() {
    started = pbTimeNow();
}

void pb___TimeShutdown() {
    started = nullptr;
}

PB_NEW(PbTime) pb___TimeStarted() {
    return started.get();
}

PB_DEFINE_CREATE(PbTime, pbTimeCreate, pbTimeCreateFrom);

PB_NEW(PbTime) pbTimeNow() {
    const time_t ltime = time(nullptr);
    // time() reports failure as -1, which is caught here.
    PB_ASSERT(ltime >= 0);
    Ref now = pbTimeTryCreateFromTimeT(ltime);
    PB_ASSERT_AS(now, "gmtime_r( &ltime, &timeFields )");
    return now;
}

PB_NEW(PbTime) pbTimeTryCreateFromSystemTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                                             int64_t second) {
    // The day is checked against 31 whatever the month, so 31 February gets through and is left to
    // pbTimeValid(). Leap seconds are refused here, though pbTimeSetSecond() accepts them.
    const bool dateOk = PB_MONTH_OK(month) && day >= 1 && day <= 31;
    const bool clockOk = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    if (!dateOk || !clockOk) {
        return nullptr;
    }
    return pb::make<PbTime>(Date{year, month, day}, hour, minute, second);
}

PB_NEW(PbTime) pbTimeTryCreateFromTimeT(time_t value) {
    std::tm fields;
    // gmtime_r() returns null when the year does not fit the int in `std::tm`.
    if (!gmtime_r(&value, &fields)) {
        return nullptr;
    }
    // `std::tm` counts years from 1900 and months from 0, so year 124 and month 0 become January
    // 2024.
    const Date date{structTmFirstYear + fields.tm_year, fields.tm_mon + 1, fields.tm_mday};
    return pb::make<PbTime>(date, fields.tm_hour, fields.tm_min, fields.tm_sec);
}

bool pbTimeTryConvertFromTimeT(PbTime** tm, const time_t* value) {
    PB_ASSERT(tm);
    PB_ASSERT(value);
    const Ref converted = pbTimeTryCreateFromTimeT(*value);
    // On failure `*tm` keeps the time it had.
    if (converted) {
        pb::assign(tm, converted);
    }
    return converted != nullptr;
}

bool pbTimeTryConvertToTimeT(PbTime* tm, time_t* result) {
    const auto& [year, month, day] = checked(tm).date;
    time_t value = -1;
    // `tm_year` is an int, so a year outside this range would be cut short by the cast below. It
    // skips the conversion and leaves `value` at -1, which is also what timegm() returns on
    // failure.
    if (year >= structTmFirstYear + INT_MIN && year <= structTmFirstYear + INT_MAX) {
        std::tm fields{
            .tm_sec = static_cast<int>(tm->second),
            .tm_min = static_cast<int>(tm->minute),
            .tm_hour = static_cast<int>(tm->hour),
            .tm_mday = static_cast<int>(day),
            .tm_mon = static_cast<int>(month - 1),
            .tm_year = static_cast<int>(year - structTmFirstYear),
            .tm_isdst = -1,
        };
        value = timegm(&fields);
    }
    // The caller may pass null to learn only whether the conversion works. On failure the result
    // is set to 0.
    if (result) {
        *result = value == -1 ? 0 : value;
    }
    return value != -1;
}

int64_t pbTimeYear(PbTime* tm) {
    return checked(tm).date.year;
}

int64_t pbTimeMonth(PbTime* tm) {
    return checked(tm).date.month;
}

int64_t pbTimeDay(PbTime* tm) {
    return checked(tm).date.day;
}

int64_t pbTimeHour(PbTime* tm) {
    return checked(tm).hour;
}

int64_t pbTimeMinute(PbTime* tm) {
    return checked(tm).minute;
}

int64_t pbTimeSecond(PbTime* tm) {
    return checked(tm).second;
}

void pbTimeSetYear(PbTime** tm, int64_t year) {
    pb::unshare(tm).date.year = year;
}

void pbTimeSetMonth(PbTime** tm, int64_t month) {
    PB_ASSERT_AS(PB_MONTH_OK(month), "PB_MONTH_OK( month )");
    pb::unshare(tm).date.month = month;
}

void pbTimeSetDay(PbTime** tm, int64_t day) {
    // The bound does not depend on the month, so day and month can be set in either order.
    PB_ASSERT(day >= 1 && day <= 31);
    pb::unshare(tm).date.day = day;
}

void pbTimeSetHour(PbTime** tm, int64_t hour) {
    PB_ASSERT(hour >= 0 && hour <= 23);
    pb::unshare(tm).hour = hour;
}

void pbTimeSetMinute(PbTime** tm, int64_t minute) {
    PB_ASSERT(minute >= 0 && minute <= 59);
    pb::unshare(tm).minute = minute;
}

void pbTimeSetSecond(PbTime** tm, int64_t second) {
    // Seconds 60 and 61 leave room for leap seconds.
    PB_ASSERT(second >= 0 && second <= 61);
    pb::unshare(tm).second = second;
}

void pbTimeSetNow(PbTime** tm) {
    PB_ASSERT(tm);
    // There must already be a time to replace; a null one is not filled in.
    PB_ASSERT(*tm);
    pb::assign(tm, pbTimeNow());
}

bool pbTimeValid(PbTime* tm) {
    return checked(tm).date.valid();
}

bool pbTimeLeapYear(PbTime* tm) {
    return checked(tm).date.inLeapYear();
}

int64_t pbTimeDaysInMonth(PbTime* tm) {
    return checked(tm).date.daysInMonth();
}

int64_t pbTimeDaysInYear(PbTime* tm) {
    return pbTimeLeapYear(tm) ? 366 : 365;
}

int64_t pbTimeDayOfYear(PbTime* tm) {
    const Date& date = checked(tm).date;
    // Day numbers are subtracted, so month lengths and leap years are already counted. For 1
    // February the difference is 31 and the result 32.
    return static_cast<int64_t>(date.number() - Date{date.year, 1, 1}.number()) + 1;
}

int64_t pbTimeWeekday(PbTime* tm) {
    return checked(tm).date.weekday();
}

void pbTimeShiftYears(PbTime** tm, int64_t years) {
    Date& date = pb::unshare(tm).date;
    // Widened before the multiplication, because twelve times a large year count can exceed
    // int64_t.
    date = date.plusMonths(Wide{years} * 12);
}

void pbTimeShiftMonths(PbTime** tm, int64_t months) {
    Date& date = pb::unshare(tm).date;
    date = date.plusMonths(months);
}

void pbTimeShiftDays(PbTime** tm, int64_t days) {
    Date& date = pb::unshare(tm).date;
    date = date.plusDays(days);
}

void pbTimeShiftHours(PbTime** tm, int64_t hours) {
    pb::unshare(tm).shiftHours(hours);
}

void pbTimeShiftMinutes(PbTime** tm, int64_t minutes) {
    pb::unshare(tm).shiftMinutes(minutes);
}

void pbTimeShiftSeconds(PbTime** tm, int64_t seconds) {
    pb::unshare(tm).shiftSeconds(seconds);
}

// The result is positive when `b` is the later time: from 10:00:00 to 10:01:00 it is 60. A
// difference too large for int64_t returns false and stores 0.
bool pbTimeDeltaSeconds(PbTime* a, PbTime* b, int64_t* seconds) {
    const Wide delta = checked(b).number() - checked(a).number();
    const bool fits = delta >= PB_INT_MIN && delta <= PB_INT_MAX;
    if (seconds) {
        *seconds = fits ? static_cast<int64_t>(delta) : 0;
    }
    return fits;
}
