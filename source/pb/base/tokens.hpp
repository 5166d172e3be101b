/*
 * Trims through a by-value reference, which leaves the caller's own variable pointing where it
 * did.
 */
#pragma once

#include <pb/pb_string.h>

namespace pb {

inline Ref<PbString> trimmed(Ref<PbString> text) {
    pbStringTrim(text.slot());
    return text;
}

}  // namespace pb
