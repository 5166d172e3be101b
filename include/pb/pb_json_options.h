/// The options of the JSON decoder and encoder: a copy-on-write value.
///
/// An option counts as default until it is set, even to its default value, and again after its `Set...Default`.
#pragma once

#include <pb/pb_json_flags.h>

/// The deepest nesting that the options allow the decoder. It keeps the recursion within the stack.
#define PB_JSON_MAX_DEPTH 1000

PB_DECLARE_CLASS(PB_API, PbJsonOptions, pbJsonOptions);

PB_API PB_NEW(PbJsonOptions) pbJsonOptionsCreate(void);
PB_API PB_NEW(PbJsonOptions) pbJsonOptionsCreateFrom(PbJsonOptions* source);

/// The options that are not default or, with `full`, all of them.
PB_API PB_NEW(PbStore) pbJsonOptionsStore(PbJsonOptions* opt, bool full);
/// An option whose value is absent or does not read stays default.
PB_API PB_NEW(PbJsonOptions) pbJsonOptionsRestore(PbStore* store);

/// PB_JSON_FLAG_*; by default none.
PB_API int64_t pbJsonOptionsFlags(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetFlags(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsFlagsDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetFlagsDefault(PbJsonOptions** opt);

/// PB_CHARSET_*; by default UTF-8.
PB_API int64_t pbJsonOptionsDecodeCharset(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeCharset(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsDecodeCharsetDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeCharsetDefault(PbJsonOptions** opt);

/// PB_CHARSET_FLAG_*; by default invalid bytes are an error.
PB_API int64_t pbJsonOptionsDecodeCharsetFlags(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeCharsetFlags(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsDecodeCharsetFlagsDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeCharsetFlagsDefault(PbJsonOptions** opt);

/// The levels of values, the outermost included: at least 1, and by default 50. More than PB_JSON_MAX_DEPTH are
/// taken as PB_JSON_MAX_DEPTH.
PB_API int64_t pbJsonOptionsDecodeMaxDepth(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeMaxDepth(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsDecodeMaxDepthDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeMaxDepthDefault(PbJsonOptions** opt);

/// PB_NLF_FLAG_*: the newlines that count for locations; by default all.
PB_API int64_t pbJsonOptionsDecodeNlfFlags(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeNlfFlags(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsDecodeNlfFlagsDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeNlfFlagsDefault(PbJsonOptions** opt);

/// PB_UNICODE_NORMAL_FORM_*, for PB_JSON_FLAG_DECODE_NORMALIZE; by default C.
PB_API int64_t pbJsonOptionsDecodeUnicodeNormalForm(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeUnicodeNormalForm(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsDecodeUnicodeNormalFormDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetDecodeUnicodeNormalFormDefault(PbJsonOptions** opt);

/// PB_CHARSET_*; by default UTF-8.
PB_API int64_t pbJsonOptionsEncodeCharset(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeCharset(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsEncodeCharsetDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeCharsetDefault(PbJsonOptions** opt);

/// PB_CHARSET_FLAG_*; by default none.
PB_API int64_t pbJsonOptionsEncodeCharsetFlags(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeCharsetFlags(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsEncodeCharsetFlagsDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeCharsetFlagsDefault(PbJsonOptions** opt);

/// Written once for each level; by default a tab.
PB_API PB_NEW(PbString) pbJsonOptionsEncodeIndent(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeIndent(PbJsonOptions** opt, PbString* indent);
PB_API bool pbJsonOptionsEncodeIndentDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeIndentDefault(PbJsonOptions** opt);

/// PB_NLF_FLAG_*, of which the lowest is written; by default LF.
PB_API int64_t pbJsonOptionsEncodeNlfFlags(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeNlfFlags(PbJsonOptions** opt, int64_t value);
PB_API bool pbJsonOptionsEncodeNlfFlagsDefault(PbJsonOptions* opt);
PB_API void pbJsonOptionsSetEncodeNlfFlagsDefault(PbJsonOptions** opt);
