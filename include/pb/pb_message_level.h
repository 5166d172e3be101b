/// How serious a message is.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_MESSAGE_LEVEL_DECORATIVE = 0,  ///< Only adorns the output.
    PB_MESSAGE_LEVEL_NORMAL = 1,      ///< Results, listings, confirmations.
    PB_MESSAGE_LEVEL_WARNING = 2,     ///< Something went wrong, but the tool carried on.
    PB_MESSAGE_LEVEL_ERROR = 3,       ///< The tool failed or refused its arguments.
};

#define PB_MESSAGE_LEVEL_OK(lvl) ((uint64_t)(lvl) <= PB_MESSAGE_LEVEL_ERROR)

/// -1 when the text names no level.
PB_API int64_t pbMessageLevelFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbMessageLevelToString(int64_t lvl);
