/// The options that a command line may have, as a copy-on-write value. An option is an id from 0 up, which any number
/// of characters and long names stand for.
#pragma once

#include <pb/pb_opt_flags.h>

/// What a look-up or a step of a sequence gives in place of an id.
enum {
    PB_OPT_ERROR_UNDEFINED = -1,
    PB_OPT_ERROR_AMBIGUOUS = -2,         ///< An abbreviation begins several long names.
    PB_OPT_ERROR_ARGUMENT_MISSING = -3,  ///< A long option lacks its value.
    PB_OPT_ERROR_ARGUMENT = -4,          ///< A short option lacks its value, or a long one has one but takes none.
    PB_OPT_ERROR_REPEATED = -5,          ///< Against PB_OPT_FLAG_ONCE.
    PB_OPT_ERROR_ABBREVIATED = -6,       ///< Against PB_OPT_FLAG_NO_ABBREV.
    PB_OPT_ERROR_NON_OPTION = -7,        ///< A plain argument, where there is no id for those.
};

PB_DECLARE_CLASS(PB_API, PbOptDef, pbOptDef);

PB_API PB_NEW(PbOptDef) pbOptDefCreate(void);
PB_API PB_NEW(PbOptDef) pbOptDefCreateFrom(PbOptDef* def);

/// 0 until they are set.
PB_API int64_t pbOptDefFlags(PbOptDef* def, int64_t optId);
PB_API void pbOptDefSetFlags(PbOptDef** def, int64_t optId, int64_t flags);

/// The id, or PB_OPT_ERROR_UNDEFINED.
PB_API int64_t pbOptDefShortOpt(PbOptDef* def, PbChar optChar);
PB_API void pbOptDefSetShortOpt(PbOptDef** def, PbChar optChar, int64_t optId);

/// The id, PB_OPT_ERROR_UNDEFINED or PB_OPT_ERROR_AMBIGUOUS. An exact match wins. `abbreviated` may be null.
PB_API int64_t pbOptDefLongOpt(PbOptDef* def, PbString* optString, bool allowAbbreviation, bool* abbreviated);
/// The name is not empty, and comes without the two hyphens. The length -1 means up to the NUL.
PB_API void pbOptDefSetLongOpt(PbOptDef** def, PbString* optString, int64_t optId);
PB_API void pbOptDefSetLongOptCstr(PbOptDef** def, const char* text, int64_t length, int64_t optId);
PB_API void pbOptDefSetLongOptWcstr(PbOptDef** def, const wchar_t* text, int64_t length, int64_t optId);

/// The id of plain arguments; PB_OPT_ERROR_NON_OPTION until it is set.
PB_API int64_t pbOptDefArgOnly(PbOptDef* def);
PB_API void pbOptDefSetArgOnly(PbOptDef** def, int64_t optId);

/// Whether elements that are not strings wait until the strings behind them have been parsed.
PB_API bool pbOptDefReorder(PbOptDef* def);
PB_API void pbOptDefSetReorder(PbOptDef** def, bool reorder);

/// Whether every element is replaced by its text form before parsing.
PB_API bool pbOptDefStringize(PbOptDef* def);
PB_API void pbOptDefSetStringize(PbOptDef** def, bool stringize);
