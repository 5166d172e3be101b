/*
 * Reads a time from text made of an optional "UTC", a date, an optional time of day and an
 * optional weekday in parentheses. The text is split at whitespace and the tokens are taken from
 * the front one by one, each either read into the new time or checked against it. Any mismatch
 * gives null.
 */
#include <pb/pb_time.h>

#include <pb/pb_month.h>
#include <pb/pb_weekday.h>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include "base/tokens.hpp"

namespace {

/// One part of a date or a time of day.
struct Field {
    void (*set)(PbTime**, int64_t);
    int64_t lowest;
    int64_t highest;
    // Text that is not a number becomes -1. That is below every `lowest` in the tables, so the
    // range check rejects it.
    int64_t (*read)(PbString*) = [](PbString* text) { return pb::parseInt(pb::chars(text), 10).value_or(-1); };
};

constexpr Field dateFields[] = {
    {pbTimeSetYear, 0, PB_INT_MAX},
    {pbTimeSetMonth, 1, 12, pbMonthFromString},
    {pbTimeSetDay, 1, 31},
};

constexpr Field clockFields[] = {
    {pbTimeSetHour, 0, 23},
    {pbTimeSetMinute, 0, 59},
    {pbTimeSetSecond, 0, 61},
};

/// Fields that the token leaves out at its end keep their values.
bool readFields(PbTime** tm, PbString* token, PbChar separator, std::span<const Field> fields) {
    auto field = fields.begin();
    // The limit equals the number of fields, so `field` cannot run past the table; further
    // separators stay inside the last part.
    for (PbString* part : pb::elements<PbString>(pbStringSplitChar(token, separator, std::ssize(fields)))) {
        const int64_t value = field->read(part);
        // Must come before the setter, which would answer a month of 13 with a failed assertion
        // instead of a plain false.
        if (value < field->lowest || value > field->highest) {
            return false;
        }
        field->set(tm, value);
        ++field;
    }
    return true;
}

bool namesWeekday(PbString* token, int64_t weekday) {
    return pbStringBeginsWithChar(token, '(') && pbStringEndsWithChar(token, ')') &&
           pbWeekdayFromString(Ref(pbStringCreateFromInner(token, 1, pbStringLength(token) - 2))) == weekday;
}

/// Null when there is none left.
Ref<PbString> takeToken(PbVector** tokens) {
    // Trimmed because the last piece of a limited split can still have whitespace in front.
    return pbVectorLength(*tokens) > 0 ? pb::trimmed(pb::as<PbString>(pbVectorUnshift(tokens))) : nullptr;
}

}  // namespace

PB_NEW(PbTime) pbTimeTryCreateFromString(PbString* text) {
    PB_ASSERT(text);
    Ref tm = pbTimeCreate();
    Ref tokens = pbStringSplitWhitespace(text, 4);
    Ref token = takeToken(tokens.slot());
    // The split yields at least one piece even for blank text, so the first token is not null.
    if (pbStringEqualsCaseFoldCstr(token, "UTC", -1)) {
        token = takeToken(tokens.slot());
    }
    // Each field may be in range and the date still not exist, as with 2023-02-30, so validity is
    // tested once all are set.
    if (!token || !readFields(tm.slot(), token, '-', dateFields) || !pbTimeValid(tm)) {
        return nullptr;
    }
    token = takeToken(tokens.slot());
    // The parenthesis tells a weekday from a time of day, which may be left out.
    if (token && !pbStringBeginsWithChar(token, '(')) {
        if (!readFields(tm.slot(), token, ':', clockFields)) {
            return nullptr;
        }
        token = takeToken(tokens.slot());
    }
    // A weekday must match the date just read, and no token may be left over.
    if ((token && !namesWeekday(token, pbTimeWeekday(tm))) || pbVectorLength(tokens) > 0) {
        return nullptr;
    }
    return tm;
}
