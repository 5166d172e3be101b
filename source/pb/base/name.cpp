/*
 * Scans a name to decide whether it is well formed, either in upper case with underscores or in
 * camel case. A private name holds a marker of three underscores, which the scans accept only when
 * the caller allows it. Privacy is found by difference: a name is private if it passes with the
 * marker allowed and fails without it.
 */
#include <pb/pb_name.h>

#include <pb/cxx/string.hpp>

namespace {

constexpr std::u32string_view privateMarker = U"___";

bool isUpper(PbChar ch) {
    return ch >= 'A' && ch <= 'Z';
}

bool isLower(PbChar ch) {
    return ch >= 'a' && ch <= 'z';
}

bool isDigit(PbChar ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

bool pbNameUpperCaseOk(PbString* pbs, bool allowPrivate) {
    std::u32string_view rest = pb::chars(pbs);
    // Refusing a trailing underscore here also guarantees that a character is left after any
    // separator removed below, so front() is not called on an empty view.
    if (rest.empty() || !isUpper(rest.front()) || rest.back() == '_') {
        return false;
    }
    for (int64_t separators = 0; !rest.empty(); rest.remove_prefix(1)) {
        if (rest.front() == '_') {
            // The marker may stand only as the first or second separator: A_B___C passes,
            // A_B_C___D does not.
            const bool isMarker = allowPrivate && separators < 2 && rest.starts_with(privateMarker);
            rest.remove_prefix(isMarker ? privateMarker.size() : 1);
            ++separators;
        }
        if (!isUpper(rest.front()) && !isDigit(rest.front())) {
            return false;
        }
    }
    return true;
}

bool pbNameCamelCaseOk(PbString* pbs, bool allowPrivate) {
    std::u32string_view rest = pb::chars(pbs);
    if (rest.empty() || !(isLower(rest.front()) || rest.front() == '_') || rest.back() == '_') {
        return false;
    }
    for (int64_t capitals = 0; !rest.empty(); rest.remove_prefix(1)) {
        // At most one capital may come before the marker, and one must follow it: pbObj___Get
        // passes, pbObjLog___Get does not. Clearing the flag refuses a second marker.
        if (allowPrivate && capitals < 2 && rest.starts_with(privateMarker)) {
            rest.remove_prefix(privateMarker.size());
            allowPrivate = false;
            if (!isUpper(rest.front())) {
                return false;
            }
        }
        if (isUpper(rest.front())) {
            ++capitals;
        } else if (!isLower(rest.front()) && !isDigit(rest.front())) {
            return false;
        }
    }
    return true;
}

bool pbNameOk(PbString* pbs, bool allowPrivate) {
    return pbNameUpperCaseOk(pbs, allowPrivate) || pbNameCamelCaseOk(pbs, allowPrivate);
}

bool pbNamePrivate(PbString* pbs) {
    PB_ASSERT_AS(pbNameOk(pbs, true), "pbNameOk( pbs, PB_TRUE )");
    return !pbNameOk(pbs, false);
}
