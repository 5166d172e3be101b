/*
 * Normalises the JSON flags and converts them to and from text by way of a static table of names.
 */
#include <pb/pb_json_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_JSON_FLAG_DECODE_NORMALIZE),
    PB_NAME(PB_JSON_FLAG_DECODE_ACCEPT_ANY_WHITESPACE),
    PB_NAME(PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG),
    PB_NAME(PB_JSON_FLAG_ENCODE_SINGLE_LINE),
    PB_NAME(PB_JSON_FLAG_ENCODE_PACKED),
};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___JsonFlags, flagTable);

// Drops unknown bits, and drops the packed flag unless the single-line flag is set too. Packed
// alone thus gives 0, which is the indented layout.
int64_t pbJsonFlagsNormalize(int64_t flags) {
    constexpr int64_t independent = PB___JSON_FLAG_DECODE_LOCATIONS | PB_JSON_FLAG_DECODE_NORMALIZE |
                                    PB_JSON_FLAG_DECODE_ACCEPT_ANY_WHITESPACE | PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG |
                                    PB_JSON_FLAG_ENCODE_SINGLE_LINE;
    return flags & (flags & PB_JSON_FLAG_ENCODE_SINGLE_LINE ? independent | PB_JSON_FLAG_ENCODE_PACKED : independent);
}

int64_t pbJsonFlagsFromString(PbString* text) {
    return pbJsonFlagsNormalize(flagTable.parse(text));
}

PB_NEW(PbString) pbJsonFlagsToString(int64_t flags) {
    // The flag for locations has no name in the table, so it is removed before the text is made.
    return flagTable.generate(pbJsonFlagsNormalize(flags) & ~PB___JSON_FLAG_DECODE_LOCATIONS);
}
