/*
 * Spells option flags as their names in table order, joined by "|"; bits without a name are left
 * out, and no named bit gives an empty string.
 */
#include <pb/pb_opt_flags.h>

#include <pb/pb_string.h>
#include <pb/cxx/names.hpp>

namespace {

constexpr pb::Name flagNames[] = {
    {"ARGUMENT", PB_OPT_FLAG_ARGUMENT},
    {"IGNORE", PB_OPT_FLAG_IGNORE},
    {"ONCE", PB_OPT_FLAG_ONCE},
    {"NO_ABBREV", PB_OPT_FLAG_NO_ABBREV},
};

}  // namespace

PB_NEW(PbString) pbOptFlagsToString(int64_t flags) {
    Ref text = pbStringCreate();
    for (const auto& [name, flag] : flagNames) {
        if (flags & flag) {
            pbStringDelimitedAppendCstr(text.slot(), name, -1, "|", -1);
        }
    }
    return text;
}
