/*
 * Checks calendar times against the C library and against fixed texts. The long walk compares
 * fields and conversions with gmtime_r and timegm, while the tables cover shifts, limits and
 * parsing. Shifts work through the slot of a Ref, so a start time can be kept and compared with
 * the result. Failed creation gives null, which textOf shows as "none", so accepted and rejected
 * inputs are compared in the same way.
 */
#include <pb/pb_time.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

constexpr int64_t secondsPerDay = 86400;

Ref<PbTime> parse(const char* text) {
    return pbTimeTryCreateFromString(pb::string(text));
}

// Yields a date at midnight. A day up to 31 passes for February too, which the shift cases rely
// on.
Ref<PbTime> date(int64_t year, int64_t month, int64_t day) {
    return pbTimeTryCreateFromSystemTime(year, month, day, 0, 0, 0);
}

std::string textOf(PbTime* time) {
    return time ? pb::utf8(Ref(pbTimeToString(time))) : "none";
}

/// Day 0 of a month is the last day of the month before it.
tm lastDayOf(int year, int month) {
    // tm counts months from 0 and years from 1900. Passing tm_mon + 1 therefore asks for the
    // current month, and passing the next year with month 0 asks for 31 December of this one.
    tm fields{.tm_mday = 0, .tm_mon = month, .tm_year = year};
    // Called for its effect on the fields: it carries month 12 into the next year and resolves day
    // 0, filling in tm_yday as well.
    timegm(&fields);
    return fields;
}

TEST(Time, AgreesWithTheCLibraryFromYear1To9999) {
    // The first second of year 1 and, below, the last second of year 9999.
    constexpr time_t first = -62'135'596'800;
    constexpr time_t last = 253'402'300'799;
    // Meets every day of the year, every weekday and every time of day.
    constexpr int64_t stride = 37 * secondsPerDay + 3661;
    const Ref start = date(1, 1, 1);
    // The walker advances only by shifts while value advances by plain addition, so an error in
    // one shift would show in all later rounds.
    Ref walker = start;
    for (time_t value = first; value <= last; value += stride) {
        tm fields;
        gmtime_r(&value, &fields);
        ASSERT_TRUE(pbTimeEquals(walker, Ref(pbTimeTryCreateFromTimeT(value)))) << textOf(walker);
        // tm counts weekdays from Sunday as 0, PbTime from Monday: Sunday becomes (0 + 6) % 7 = 6.
        ASSERT_EQ(pbTimeWeekday(walker), (fields.tm_wday + 6) % 7) << textOf(walker);
        ASSERT_EQ(pbTimeDayOfYear(walker), fields.tm_yday + 1) << textOf(walker);
        ASSERT_EQ(pbTimeDaysInMonth(walker), lastDayOf(fields.tm_year, fields.tm_mon + 1).tm_mday) << textOf(walker);
        ASSERT_EQ(pbTimeDaysInYear(walker), lastDayOf(fields.tm_year + 1, 0).tm_yday + 1) << textOf(walker);

        time_t converted = 0;
        ASSERT_TRUE(pbTimeTryConvertToTimeT(walker, &converted) && converted == value) << textOf(walker);
        int64_t seconds = 0;
        // The difference is the shift that leads from the walker to the start, so it is zero or
        // negative.
        ASSERT_TRUE(pbTimeDeltaSeconds(walker, start, &seconds) && seconds == first - value) << textOf(walker);
        // Shares the walker's time, so the shift below must not alter the walker.
        Ref back = walker;
        pbTimeShiftSeconds(back.slot(), seconds);
        ASSERT_TRUE(pbTimeEquals(back, start)) << textOf(walker);

        pbTimeShiftSeconds(walker.slot(), stride);
    }
}

TEST(Time, Shifts) {
    // A day that does not exist after a year or month shift becomes the first of the next month:
    // 31 January plus one month is 1 March, not 2 March. An impossible start such as 31 February
    // stays as long as its day is not left, and its text has no weekday. Going back 31 days from
    // it gives day 0, the last of January. A second of 60 is carried even by a shift of 0.
    const struct {
        Ref<PbTime> start;
        void (*shift)(PbTime**, int64_t);
        int64_t count;
        const char* result;
    } cases[] = {
        {date(2024, 2, 29), pbTimeShiftYears, 1, "UTC 2025-03-01 00:00:00 (Saturday)"},
        {date(2024, 1, 31), pbTimeShiftMonths, 1, "UTC 2024-03-01 00:00:00 (Friday)"},
        {date(2024, 1, 31), pbTimeShiftMonths, -13, "UTC 2022-12-31 00:00:00 (Saturday)"},
        {date(2096, 2, 29), pbTimeShiftDays, 1461, "UTC 2100-03-01 00:00:00 (Monday)"},
        {date(0, 1, 1), pbTimeShiftDays, -365, "UTC -1-01-01 00:00:00 (Friday)"},
        {date(2023, 2, 31), pbTimeShiftDays, 1, "UTC 2023-03-01 00:00:00 (Wednesday)"},
        {date(2023, 2, 31), pbTimeShiftHours, -1, "UTC 2023-02-30 23:00:00"},
        {date(2023, 2, 31), pbTimeShiftDays, -31, "UTC 2023-01-31 00:00:00 (Tuesday)"},
        {date(2023, 2, 31), pbTimeShiftMinutes, 1, "UTC 2023-02-31 00:01:00"},
        {parse("2016-12-31 23:59:60"), pbTimeShiftSeconds, 0, "UTC 2017-01-01 00:00:00 (Sunday)"},
        {date(1970, 1, 1), pbTimeShiftSeconds, PB_INT_MAX, "UTC 292277026596-12-04 15:30:07 (Sunday)"},
    };
    for (const auto& [start, shift, count, result] : cases) {
        Ref time = start;
        shift(time.slot(), count);
        EXPECT_EQ(textOf(time), result);
        // No result equals its start, so equality here would mean that the shift had reached the
        // shared time.
        EXPECT_FALSE(pbTimeEquals(time, start));
    }
}

TEST(Time, ExtremesAreReportedOrAbort) {
    Ref time = date(2000, 1, 1);
    pbTimeShiftDays(time.slot(), -PB_INT_MAX);
    int64_t seconds = 1;
    // The distance in seconds does not fit in 64 bits, so the call fails and sets the result to 0.
    EXPECT_FALSE(pbTimeDeltaSeconds(time, date(2000, 1, 1), &seconds));
    EXPECT_EQ(seconds, 0);
    EXPECT_FALSE(pbTimeTryConvertToTimeT(time, nullptr));
    // This moment would convert to -1, which C time functions return on failure. Earlier moments
    // do convert, as the walk from year 1 shows.
    EXPECT_FALSE(pbTimeTryConvertToTimeT(parse("1969-12-31 23:59:59"), nullptr));

    pbTimeShiftDays(time.slot(), PB_INT_MAX);
    const time_t tooLate = PB_INT_MAX;
    // Its year, about 292 billion, is too large for the int in tm. The failure leaves the time
    // unchanged.
    EXPECT_FALSE(pbTimeTryConvertFromTimeT(time.slot(), &tooLate));
    EXPECT_EQ(textOf(time), "UTC 2000-01-01 00:00:00 (Saturday)");

    // A leap second is refused here, although parsing accepts one.
    EXPECT_FALSE(Ref(pbTimeTryCreateFromSystemTime(2016, 12, 31, 23, 59, 60)));
    EXPECT_ABORT(pbTimeSetMonth(time.slot(), 13), "PB_MONTH_OK( month )");
}

TEST(Time, AShiftBeyondTheLastYearAbortsAtItsStep) {
    // Three places can overflow the year: whole years being added, a carry out of December and a
    // borrow out of January. Twelve months count as a whole year, one month as a carry or borrow.
    constexpr char added[] = "PB_INT_ADD_OK( (*tm)->year, years )";
    constexpr char carried[] = "PB_INT_ADD_OK( (*tm)->year, 1 )";
    constexpr char borrowed[] = "PB_INT_SUB_OK( (*tm)->year, 1 )";
    const Ref last = pbTimeTryCreateFromSystemTime(PB_INT_MAX, 12, 31, 23, 59, 59);
    const Ref first = pbTimeTryCreateFromSystemTime(PB_INT_MIN, 1, 1, 0, 0, 0);
    // The starts are plain pointers, so last and first must outlive the table.
    const struct {
        PbTime* start;
        void (*shift)(PbTime**, int64_t);
        int64_t count;
        const char* expression;
    } cases[] = {
        {last, pbTimeShiftYears, 1, added},     {first, pbTimeShiftYears, -1, added},
        {last, pbTimeShiftMonths, 12, added},   {first, pbTimeShiftMonths, -12, added},
        {last, pbTimeShiftMonths, 1, carried},  {first, pbTimeShiftMonths, -1, borrowed},
        {last, pbTimeShiftDays, 1, carried},    {first, pbTimeShiftDays, -1, borrowed},
        {last, pbTimeShiftHours, 1, carried},   {first, pbTimeShiftHours, -1, borrowed},
        {last, pbTimeShiftMinutes, 1, carried}, {first, pbTimeShiftMinutes, -1, borrowed},
        {last, pbTimeShiftSeconds, 1, carried}, {first, pbTimeShiftSeconds, -1, borrowed},
    };
    for (const auto& [start, shift, count, expression] : cases) {
        Ref time = start;
        EXPECT_ABORT(shift(time.slot(), count), expression) << textOf(start) << " by " << count;
    }

    Ref time = last;
    // December minus 11 months is January of the same year, so the year must not be touched even
    // at its limit.
    pbTimeShiftMonths(time.slot(), -11);
    EXPECT_EQ(pbTimeYear(time), PB_INT_MAX);
    EXPECT_EQ(pbTimeMonth(time), 1);
}

TEST(Time, ParsesItsTextAndShorterForms) {
    // Case and extra blanks do not matter, missing fields take their lowest value, and seconds may
    // go up to 61. A weekday may be left out.
    const std::pair<const char*, const char*> accepted[] = {
        {"UTC 0-01-01 00:00:00 (Saturday)", "UTC 0-01-01 00:00:00 (Saturday)"},
        {" utc 2024-feb-29  12  (THURSDAY) ", "UTC 2024-02-29 12:00:00 (Thursday)"},
        {"2024-May (Wednesday)", "UTC 2024-05-01 00:00:00 (Wednesday)"},
        {"2024", "UTC 2024-01-01 00:00:00 (Monday)"},
        {"2024-1-1 +1:2:61", "UTC 2024-01-01 01:02:61 (Monday)"},
    };
    for (const auto& [text, result] : accepted) {
        EXPECT_EQ(textOf(parse(text)), result);
    }
    // A weekday must be written in full and fit the date: 1 January 2024 is a Monday. Unlike
    // creation from numbers, parsing also checks the length of the month.
    for (const char* text : {"", "UTC", "-1", "2023-02-29", "2024-13", "2024-1-1-1", "2024 24",
                             "2024 1:", "2024 1:2:3:4", "2024 (Friday)", "2024 (Mon)", "2024 (", "2024 1 Monday",
                             "2024 (Monday) x", "UTC 2024 1 (Monday) x", "99999999999999999999"}) {
        EXPECT_EQ(textOf(parse(text)), "none") << text;
    }
}

TEST(Time, NowIsTheSystemClockAndNotBeforeTheStart) {
    const time_t before = time(nullptr);
    const Ref now = pbTimeNow();
    time_t value = 0;
    ASSERT_TRUE(pbTimeTryConvertToTimeT(now, &value));
    EXPECT_GE(value, before);
    // The clock is read before and after, so the value must lie between the two readings, which
    // may be equal.
    EXPECT_LE(value, time(nullptr));
    EXPECT_LE(pbTimeCompare(Ref(pb___TimeStarted()), now), 0);
}

}  // namespace
