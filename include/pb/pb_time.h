/// Calendar time: a copy-on-write value of six fields, in UTC and the proleptic Gregorian calendar, which has a year 0.
///
/// The day runs to 31 in every month, so a time may hold a date that does not exist (see pbTimeValid). Times compare
/// field by field and read "UTC 2024-05-06 07:08:09 (Monday)", without the weekday where the date is not valid.
#pragma once

#include <pb/pb_obj.h>

#include <time.h>

PB_DECLARE_CLASS(PB_API, PbTime, pbTime);

/// 0000-01-01 00:00:00.
PB_API PB_NEW(PbTime) pbTimeCreate(void);
PB_API PB_NEW(PbTime) pbTimeCreateFrom(PbTime* source);
PB_API PB_NEW(PbTime) pbTimeNow(void);
/// When the base library started; null while it is not running.
PB_API PB_NEW(PbTime) pb___TimeStarted(void);
/// Null if a field is out of its range or the second is a leap second. The date need not be valid.
PB_API PB_NEW(PbTime) pbTimeTryCreateFromSystemTime(int64_t year, int64_t month, int64_t day, int64_t hour,
                                                    int64_t minute, int64_t second);
/// Reads "[UTC] year[-month[-day]] [hour[:minute[:second]]] [(weekday)]", with the month as a number or a name.
/// Null unless the year is 0 or more, the date is valid and the weekday is the date's.
PB_API PB_NEW(PbTime) pbTimeTryCreateFromString(PbString* text);

/// Null if the C library cannot break the value down.
PB_API PB_NEW(PbTime) pbTimeTryCreateFromTimeT(time_t value);
/// `*tm` may be null, and stays as it is on failure.
PB_API bool pbTimeTryConvertFromTimeT(PbTime** tm, const time_t* value);
/// Fails, with the result 0, for years beyond the C library's and for the value -1. `result` may be null.
PB_API bool pbTimeTryConvertToTimeT(PbTime* tm, time_t* result);

PB_API int64_t pbTimeYear(PbTime* tm);
PB_API int64_t pbTimeMonth(PbTime* tm);
PB_API int64_t pbTimeDay(PbTime* tm);
PB_API int64_t pbTimeHour(PbTime* tm);
PB_API int64_t pbTimeMinute(PbTime* tm);
PB_API int64_t pbTimeSecond(PbTime* tm);

PB_API void pbTimeSetYear(PbTime** tm, int64_t year);
/// 1 to 12.
PB_API void pbTimeSetMonth(PbTime** tm, int64_t month);
/// 1 to 31.
PB_API void pbTimeSetDay(PbTime** tm, int64_t day);
PB_API void pbTimeSetHour(PbTime** tm, int64_t hour);
PB_API void pbTimeSetMinute(PbTime** tm, int64_t minute);
/// 0 to 61; the last two are leap seconds.
PB_API void pbTimeSetSecond(PbTime** tm, int64_t second);
PB_API void pbTimeSetNow(PbTime** tm);

/// Whether the month has the day.
PB_API bool pbTimeValid(PbTime* tm);
PB_API bool pbTimeLeapYear(PbTime* tm);
PB_API int64_t pbTimeDaysInMonth(PbTime* tm);
PB_API int64_t pbTimeDaysInYear(PbTime* tm);
/// From 1.
PB_API int64_t pbTimeDayOfYear(PbTime* tm);
/// 0 for Monday to 6 for Sunday.
PB_API int64_t pbTimeWeekday(PbTime* tm);

// Shifts take constant time, and abort if the year leaves 64 bits.

/// A date that the new month lacks becomes the first of the next: 31 January and one month is 1 March.
PB_API void pbTimeShiftYears(PbTime** tm, int64_t years);
PB_API void pbTimeShiftMonths(PbTime** tm, int64_t months);
/// As if by single days: after an invalid date comes the first of the next month, before it the day one lower.
PB_API void pbTimeShiftDays(PbTime** tm, int64_t days);
PB_API void pbTimeShiftHours(PbTime** tm, int64_t hours);
PB_API void pbTimeShiftMinutes(PbTime** tm, int64_t minutes);
/// A leap second carries into the next minute, even when the count is 0.
PB_API void pbTimeShiftSeconds(PbTime** tm, int64_t seconds);

/// The seconds from `a` to `b`, at 86400 a day. Fails, with the result 0, beyond 64 bits. `seconds` may be null.
PB_API bool pbTimeDeltaSeconds(PbTime* a, PbTime* b, int64_t* seconds);
