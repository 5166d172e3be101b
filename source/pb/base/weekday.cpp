/*
 * Converts between English weekday names and numbers, from Monday as 0 to Sunday as 6. Parsing
 * ignores case and surrounding space but wants the full name: " SUNDAY " gives 6, while "Mon"
 * gives -1.
 */
#include <pb/pb_weekday.h>

#include <pb/cxx/string.hpp>

#include "base/tokens.hpp"

namespace {

// The order defines the numbers, and PB_WEEKDAY_OK must accept exactly the indexes of this table,
// as it bounds both the search and the lookup.
constexpr std::string_view names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

Ref<PbString> inLowerCase(Ref<PbString> text) {
    pbStringToLower(text.slot());
    return text;
}

}  // namespace

int64_t pbWeekdayFromString(PbString* text) {
    PB_ASSERT(text);
    const Ref sought = inLowerCase(pb::trimmed(text));
    for (int64_t weekday = 0; PB_WEEKDAY_OK(weekday); ++weekday) {
        if (pbStringEquals(sought, inLowerCase(pbWeekdayToString(weekday)))) {
            return weekday;
        }
    }
    return -1;
}

PB_NEW(PbString) pbWeekdayToString(int64_t wd) {
    PB_ASSERT_AS(PB_WEEKDAY_OK(wd), "PB_WEEKDAY_OK( wd )");
    return pb::string(names[wd]);
}
