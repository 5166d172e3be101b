/// What a character source or sink does with invalid input and with byte order marks.
#pragma once

#include <pb/pb_obj.h>

/// With neither of the first two, what is invalid is replaced: by U+FFFD, or by "?" in a charset that lacks it.
enum {
    PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER = 1,  ///< The source or sink fails. The process goes on.
    PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS = 2,   ///< What is invalid is left out.
    PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK = 4,      ///< A UTF source delivers a leading mark as a character.
    PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK = 8,      ///< A UTF sink begins its output with a mark.
};

/// Drops unknown bits, and the flag to abort where the flag to ignore is set too.
PB_API int64_t pbCharsetFlagsNormalize(int64_t flags);

/// The normalised flags from and to their names, joined by "|". Unknown names add nothing.
PB_API int64_t pbCharsetFlagsFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbCharsetFlagsToString(int64_t flags);
