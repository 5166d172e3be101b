/// What a rewrite does to one tag; a copy-on-write value.
#pragma once

#include <pb/pb_tag_set.h>

enum {
    PB_TAG_REWRITE_OPERATION_TYPE_SET,
    PB_TAG_REWRITE_OPERATION_TYPE_DELETE,
    PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH,  ///< The result has the tag exactly when the input has it.
};
#define PB_TAG_REWRITE_OPERATION_TYPE_OK(type) \
    ((type) >= PB_TAG_REWRITE_OPERATION_TYPE_SET && (type) <= PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH)

/// The value with that name or number, or -1.
PB_API int64_t pbTagRewriteOperationTypeFromString(PbString* text);
PB_API PB_NEW(PbString) pbTagRewriteOperationTypeToString(int64_t type);

PB_DECLARE_CLASS(PB_API, PbTagRewriteOperation, pbTagRewriteOperation);

PB_API PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationCreate(int64_t type, PbString* tag);
PB_API PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationCreateFrom(PbTagRewriteOperation* source);

PB_API int64_t pbTagRewriteOperationType(PbTagRewriteOperation* operation);
PB_API void pbTagRewriteOperationSetType(PbTagRewriteOperation** operation, int64_t type);
PB_API PB_NEW(PbString) pbTagRewriteOperationTag(PbTagRewriteOperation* operation);
PB_API void pbTagRewriteOperationSetTag(PbTagRewriteOperation** operation, PbString* tag);

/// The keys are "type" and "tag"; restoring needs both.
PB_API PB_NEW(PbStore) pbTagRewriteOperationStore(PbTagRewriteOperation* operation);
PB_API PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationTryRestore(PbStore* store);
