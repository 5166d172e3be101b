/*
 * Converts between month numbers and English month names. One array serves both directions, as the
 * parser compares its input with what the formatter returns for each month in turn.
 */
#include <pb/pb_month.h>

#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include "base/tokens.hpp"

namespace {

constexpr std::string_view monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

}  // namespace

int64_t pbMonthFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    Ref text = pb::trimmed(pbs);
    pbStringToLower(text.slot());

    for (int64_t month = 1; PB_MONTH_OK(month); ++month) {
        Ref name = pbMonthToString(month);
        pbStringToLower(name.slot());
        // The text is already trimmed and in lower case, so " MAR " equals the first three letters
        // of "march" and gives 3.
        if (pb::chars(text) == pb::chars(name) || pb::chars(text) == pb::chars(name).substr(0, 3)) {
            return month;
        }
    }
    // Digits are the fallback: "7" gives 7, while "13" ends as -1.
    const int64_t number = pb::parseInt(pb::chars(text), 10).value_or(-1);
    return PB_MONTH_OK(number) ? number : -1;
}

PB_NEW(PbString) pbMonthToString(int64_t mo) {
    PB_ASSERT_AS(PB_MONTH_OK(mo), "PB_MONTH_OK( mo )");
    return pb::string(monthNames[mo - 1]);
}
