/*
 * Edits a tag set by per-tag operations, optionally after emptying it. The operations sit in a
 * dictionary keyed by tag, so a tag has at most one; every change goes through pb::unshare,
 * directly or by pb::changedTableOf, and so lands on the caller's own copy. pbTagRewriteApply
 * reads the flag and the dictionary to build the result, and the store functions write the
 * operations as an array and rebuild the dictionary from it.
 */
#include <pb/pb_tag_rewrite.h>

#include "tag/tag_table.hpp"

struct PbTagRewrite : pb::Object<PbTagRewrite> {
    bool clear = false;
    Ref<PbDict> byTag = pbDictCreate();

    int64_t compare(const PbTagRewrite& other) const {
        return pb::compareBy(*this, other, &PbTagRewrite::clear, &PbTagRewrite::byTag);
    }
};
PB_DEFINE_CLASS(PbTagRewrite, pbTagRewrite, PB_TAG_REWRITE);

int64_t pbTagRewriteOperationsLength(PbTagRewrite* rewrite) {
    return pbDictLength(pb::tableOf(rewrite));
}

PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationAt(PbTagRewrite* rewrite, int64_t index) {
    return pb::as<PbTagRewriteOperation>(pbDictValueAt(pb::tableOf(rewrite), index));
}

PB_NEW(PbVector) pbTagRewriteOperationsVector(PbTagRewrite* rewrite) {
    return pbDictValuesVector(pb::tableOf(rewrite));
}

bool pbTagRewriteHasOperation(PbTagRewrite* rewrite, PbString* tag) {
    // A null rewrite is asserted before the tag is looked at; as two arguments of one call, their
    // order would be unspecified.
    PbDict* const table = pb::tableOf(rewrite);
    return pbDictHasStringKey(table, pb::checkedTag(tag));
}

void pbTagRewriteSetOperation(PbTagRewrite** rewrite, PbTagRewriteOperation* operation) {
    pbDictSetStringKey(pb::changedTableOf(rewrite), Ref(pbTagRewriteOperationTag(operation)), pb::obj(operation));
}

void pbTagRewriteDelOperation(PbTagRewrite** rewrite, PbString* tag) {
    pbDictDelStringKey(pb::changedTableOf(rewrite), pb::checkedTag(tag));
}

void pbTagRewriteDelOperationAt(PbTagRewrite** rewrite, int64_t index) {
    pbDictDelAt(pb::changedTableOf(rewrite), index);
}

void pbTagRewriteClearOperations(PbTagRewrite** rewrite) {
    pbDictClear(pb::changedTableOf(rewrite));
}

void pbTagRewriteSetOperationsVector(PbTagRewrite** rewrite, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbTagRewriteOperationSort()),
                 "pbVectorContainsOnly( vec, pbTagRewriteOperationSort() )");
    // The vector is checked before anything is cleared. If two operations share a tag, the later
    // one replaces the earlier.
    pbTagRewriteClearOperations(rewrite);
    for (PbTagRewriteOperation* operation : pb::elements<PbTagRewriteOperation>(vec)) {
        pbTagRewriteSetOperation(rewrite, operation);
    }
}

PB_DEFINE_CREATE(PbTagRewrite, pbTagRewriteCreate, pbTagRewriteCreateFrom);

PB_NEW(PbTagSet) pbTagRewriteApply(PbTagRewrite* rewrite, PbTagSet* input) {
    PB_ASSERT(input);
    // Without the flag the output starts as the input itself, which is returned as it is if no
    // operation changes it.
    Ref output = pbTagRewriteClear(rewrite) ? Ref(pbTagSetCreate()) : Ref(input);
    for (auto* operation : pb::elements<PbTagRewriteOperation>(pbTagRewriteOperationsVector(rewrite))) {
        const Ref tag = pbTagRewriteOperationTag(operation);
        const int64_t type = pbTagRewriteOperationType(operation);
        // Passthrough asks the input, not the output, since clearing may have dropped the tag.
        // With clear set, input {a, b} and the operations passthrough a and set c, the output ends
        // as {a, c}. A delete operation makes this false.
        const bool wanted = type == PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH
                                ? pbTagSetHasTag(input, tag)
                                : type == PB_TAG_REWRITE_OPERATION_TYPE_SET;
        // The setters unshare the set, so a tag that is already as wanted is left alone to avoid a
        // needless copy.
        if (wanted != pbTagSetHasTag(output, tag)) {
            (wanted ? pbTagSetSetTag : pbTagSetDelTag)(output.slot(), tag);
        }
    }
    return output;
}

bool pbTagRewriteClear(PbTagRewrite* rewrite) {
    PB_ASSERT(rewrite);
    return rewrite->clear;
}

void pbTagRewriteSetClear(PbTagRewrite** rewrite, bool clear) {
    pb::unshare(rewrite).clear = clear;
}

PB_NEW(PbTagRewriteOperation) pbTagRewriteOperation(PbTagRewrite* rewrite, PbString* tag) {
    PB_ASSERT(rewrite);
    return pb::as<PbTagRewriteOperation>(pbDictStringKey(rewrite->byTag, pb::checkedTag(tag)));
}

PB_NEW(PbStore) pbTagRewriteStore(PbTagRewrite* rewrite) {
    Ref store = pbStoreCreate();
    pb::put(store, "clear", pbTagRewriteClear(rewrite));
    // The dictionary's keys are not written, as each operation stores its own tag.
    pb::put(store, "operations", pb::storeTagTable(rewrite->byTag, pbTagRewriteOperationStore));
    return store;
}

PB_NEW(PbTagRewrite) pbTagRewriteRestore(PbStore* store) {
    PB_ASSERT(store);
    // A missing flag counts as false, and operations that cannot be restored are skipped.
    return pb::make<PbTagRewrite>(
        pb::readBool(store, "clear").value_or(false),
        pb::restoreTagTable(pb::readStore(store, "operations"), pbTagRewriteOperationTryRestore));
}
