/// Parses an argument vector, an option or a plain argument at a time. It understands "-abc", "-ovalue", "-o value",
/// "--name=value", "--name value", abbreviated long names, and "--" as the end of the options.
#pragma once

#include <pb/pb_opt_def.h>

PB_DECLARE_CLASS(PB_API, PbOptSeq, pbOptSeq);

/// The vector has no program name in front, and is not changed.
PB_API PB_NEW(PbOptSeq) pbOptSeqCreate(PbOptDef* def, PbVector* argv);

PB_API bool pbOptSeqHasNext(PbOptSeq* seq);
/// One step, which needs pbOptSeqHasNext: an id, or a PB_OPT_ERROR_ code with an error text. The offending element is
/// consumed, so parsing can go on. When only ignored options were left, it is PB_OPT_ERROR_UNDEFINED without a text.
PB_API int64_t pbOptSeqNext(PbOptSeq* seq);
PB_API PB_NEW(PbVector) pbOptSeqRemainingArgv(PbOptSeq* seq);

// All the rest tell of the last step. An object that it did not bring is null.

/// Both are the result of pbOptSeqNext.
PB_API int64_t pbOptSeqId(PbOptSeq* seq);
PB_API int64_t pbOptSeqIdSecondary(PbOptSeq* seq);

/// The option as it was typed, without its value.
PB_API bool pbOptSeqHasOpt(PbOptSeq* seq);
PB_API PB_NEW(PbString) pbOptSeqOpt(PbOptSeq* seq);

PB_API bool pbOptSeqHasError(PbOptSeq* seq);
PB_API PB_NEW(PbString) pbOptSeqError(PbOptSeq* seq);

/// The option's value, or the plain argument.
PB_API bool pbOptSeqHasArg(PbOptSeq* seq);
PB_API PB_NEW(PbObj) pbOptSeqArgObj(PbOptSeq* seq);
PB_API PB_NEW(PbString) pbOptSeqArgString(PbOptSeq* seq);

/// The argument as a boxed value, or as a text that is nothing but such a value; 0 or false when it is neither.
PB_API bool pbOptSeqArgIsInt(PbOptSeq* seq);
PB_API int64_t pbOptSeqArgInt(PbOptSeq* seq);
PB_API bool pbOptSeqArgIsReal(PbOptSeq* seq);
PB_API double pbOptSeqArgReal(PbOptSeq* seq);
/// With `allowNumbers`, any number but 0 is true.
PB_API bool pbOptSeqArgIsBool(PbOptSeq* seq, bool allowNumbers);
PB_API bool pbOptSeqArgBool(PbOptSeq* seq, bool allowNumbers);
