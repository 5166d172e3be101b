/*
 * Gives the format flags their names for conversion from and to strings, and reduces a set of
 * flags to one without contradictions.
 */
#include <pb/pb_format.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_FORMAT_FLAG_LEFTALIGN),    PB_NAME(PB_FORMAT_FLAG_ZEROPAD),     PB_NAME(PB_FORMAT_FLAG_NOSIGN),
    PB_NAME(PB_FORMAT_FLAG_PLUSPOS),      PB_NAME(PB_FORMAT_FLAG_BLANKPOS),    PB_NAME(PB_FORMAT_FLAG_UPPERCASE),
    PB_NAME(PB_FORMAT_FLAG_BASEMNEMONIC), PB_NAME(PB_FORMAT_FLAG_BASENUMERIC), PB_NAME(PB_FORMAT_FLAG_BASEDECIMAL),
};
constinit pb::FlagTable flagTable{flagNames};

int64_t lowestBit(int64_t flags) {
    return flags & -flags;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___FormatFlags, flagTable);

// Of each group of flags that exclude one another, the one with the lowest bit wins, so the flags'
// values decide precedence. UPPERCASE and BASEDECIMAL pass unchanged, and unknown bits are
// dropped.
int64_t pbFormatFlagsNormalize(int64_t flags) {
    return lowestBit(flags & (PB_FORMAT_FLAG_LEFTALIGN | PB_FORMAT_FLAG_ZEROPAD)) |
           lowestBit(flags & (PB_FORMAT_FLAG_NOSIGN | PB_FORMAT_FLAG_PLUSPOS | PB_FORMAT_FLAG_BLANKPOS)) |
           lowestBit(flags & (PB_FORMAT_FLAG_BASEMNEMONIC | PB_FORMAT_FLAG_BASENUMERIC)) |
           (flags & (PB_FORMAT_FLAG_UPPERCASE | PB_FORMAT_FLAG_BASEDECIMAL));
}

PB_DEFINE_NAMES(pbFormatFlagsFromString, pbFormatFlagsToString, pbFormatFlagsNormalize, flagTable);
