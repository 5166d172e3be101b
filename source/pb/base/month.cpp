#include <pb/pb_month.h>

#include <pb/cxx/string.hpp>

namespace {

constexpr std::string_view monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

}  // namespace

int64_t pbMonthFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    Ref text = pbs;
    pbStringTrim(text.slot());
    pbStringToLower(text.slot());

    for (int64_t month = 1; PB_MONTH_OK(month); ++month) {
        Ref name = pbMonthToString(month);
        pbStringToLower(name.slot());
        if (pb::chars(text) == pb::chars(name) || pb::chars(text) == pb::chars(name).substr(0, 3)) {
            return month;
        }
    }
    int64_t month = 0;
    int64_t consumed = 0;
    const bool isNumber = pbStringScanInt(text, 0, -1, 10, &month, &consumed) && consumed == pbStringLength(text);
    return isNumber && PB_MONTH_OK(month) ? month : -1;
}

PB_NEW(PbString) pbMonthToString(int64_t mo) {
    PB_ASSERT_AS(PB_MONTH_OK(mo), "PB_MONTH_OK( mo )");
    return pb::string(monthNames[mo - 1]);
}
