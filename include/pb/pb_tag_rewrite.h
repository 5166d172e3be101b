/// Turns one tag set into another, by at most one operation for each tag; a copy-on-write value.
#pragma once

#include <pb/pb_tag_rewrite_operation.h>

PB_DECLARE_CLASS(PB_API, PbTagRewrite, pbTagRewrite);

PB_API PB_NEW(PbTagRewrite) pbTagRewriteCreate(void);
PB_API PB_NEW(PbTagRewrite) pbTagRewriteCreateFrom(PbTagRewrite* source);

PB_API PB_NEW(PbTagSet) pbTagRewriteApply(PbTagRewrite* rewrite, PbTagSet* input);

/// Whether the result starts empty, instead of as the input.
PB_API bool pbTagRewriteClear(PbTagRewrite* rewrite);
PB_API void pbTagRewriteSetClear(PbTagRewrite** rewrite, bool clear);

PB_API int64_t pbTagRewriteOperationsLength(PbTagRewrite* rewrite);
PB_API PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationAt(PbTagRewrite* rewrite, int64_t index);
PB_API PB_NEW(PbVector) pbTagRewriteOperationsVector(PbTagRewrite* rewrite);
/// Null when there is none for the tag.
PB_API PB_NEW(PbTagRewriteOperation) pbTagRewriteOperation(PbTagRewrite* rewrite, PbString* tag);
PB_API bool pbTagRewriteHasOperation(PbTagRewrite* rewrite, PbString* tag);

/// Replaces the one for the same tag.
PB_API void pbTagRewriteSetOperation(PbTagRewrite** rewrite, PbTagRewriteOperation* operation);
PB_API void pbTagRewriteDelOperation(PbTagRewrite** rewrite, PbString* tag);
PB_API void pbTagRewriteDelOperationAt(PbTagRewrite** rewrite, int64_t index);
PB_API void pbTagRewriteClearOperations(PbTagRewrite** rewrite);
/// Replaces all of them.
PB_API void pbTagRewriteSetOperationsVector(PbTagRewrite** rewrite, PbVector* vec);

/// The keys are "clear" and the array "operations". Restoring passes over what is invalid.
PB_API PB_NEW(PbStore) pbTagRewriteStore(PbTagRewrite* rewrite);
PB_API PB_NEW(PbTagRewrite) pbTagRewriteRestore(PbStore* store);
