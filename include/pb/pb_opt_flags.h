/// How a command-line option is parsed.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_OPT_FLAG_ARGUMENT = 0x1,   ///< Takes a value.
    PB_OPT_FLAG_IGNORE = 0x2,     ///< Is consumed and not returned.
    PB_OPT_FLAG_ONCE = 0x4,       ///< May occur only once.
    PB_OPT_FLAG_NO_ABBREV = 0x8,  ///< Its long name must be given in full.
};

/// As in "ARGUMENT|ONCE"; empty for 0.
PB_API PB_NEW(PbString) pbOptFlagsToString(int64_t flags);
