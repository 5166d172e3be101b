/*
 * Names the charset flags for conversion to and from strings, and reduces a set of flags to a
 * consistent one.
 */
#include <pb/pb_charset_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER),
    PB_NAME(PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS),
    PB_NAME(PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK),
    PB_NAME(PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK),
};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___CharsetFlags, flagTable);

int64_t pbCharsetFlagsNormalize(int64_t flags) {
    // Ignoring wins if both flags are set. The decoders and encoders test the abort flag first, so
    // it would win without this. Bits other than the four flags are dropped.
    const int64_t onInvalid = flags & PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS
                                  ? PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS
                                  : PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER;
    return flags & (onInvalid | PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK | PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK);
}

PB_DEFINE_NAMES(pbCharsetFlagsFromString, pbCharsetFlagsToString, pbCharsetFlagsNormalize, flagTable);
