/*
 * Keeps statistics families in a dictionary whose keys are the families' own names, so the setter
 * takes no name and a family set under a known name replaces the earlier one. The store form holds
 * just the families, as an array; restoring passes each through the same setter, which derives the
 * keys again. Functions that change a result take a pointer to the caller's reference and go
 * through pb::unshare before they touch the dictionary.
 */
#include <pb/pb_process_statistics_result.h>

#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/vector.hpp>

#include "exec/process_statistics_store.hpp"

struct PbProcessStatisticsResult : pb::Object<PbProcessStatisticsResult> {
    Ref<PbDict> families = pbDictCreate();
};
PB_DEFINE_CLASS(PbProcessStatisticsResult, pbProcessStatisticsResult, PB_PROCESS_STATISTICS_RESULT);

PB_DEFINE_CREATE(PbProcessStatisticsResult, pbProcessStatisticsResultCreate, pbProcessStatisticsResultCreateFrom);

PB_NEW(PbStore) pbProcessStatisticsResultStore(PbProcessStatisticsResult* result) {
    PB_ASSERT(result);
    Ref store = pbStoreCreate();
    // With no families the address is left out of the store altogether, instead of holding an
    // empty array.
    pb::putRecords(store, "families", result->families, pbProcessStatisticsFamilyStore);
    return store;
}

PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsResultRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref result = pbProcessStatisticsResultCreate();
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "families"))) {
        // An entry that does not restore is skipped, and the rest of the result is still restored.
        if (const Ref family = pb::convert(entry.store, pbProcessStatisticsFamilyTryRestore)) {
            pbProcessStatisticsResultSetFamily(result.slot(), family);
        }
    }
    return result;
}

int64_t pbProcessStatisticsResultFamiliesLength(PbProcessStatisticsResult* result) {
    PB_ASSERT(result);
    return pbDictLength(result->families);
}

PB_NEW(PbString) pbProcessStatisticsResultFamilyNameAt(PbProcessStatisticsResult* result, int64_t index) {
    PB_ASSERT(result);
    return pb::as<PbString>(pbDictKeyAt(result->families, index));
}

PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsResultFamilyAt(PbProcessStatisticsResult* result, int64_t index) {
    PB_ASSERT(result);
    // An index gives the family whose name pbProcessStatisticsResultFamilyNameAt returns for it,
    // as long as the dictionary is not changed between the two calls.
    return pb::as<PbProcessStatisticsFamily>(pbDictValueAt(result->families, index));
}

PB_NEW(PbVector) pbProcessStatisticsResultFamiliesVector(PbProcessStatisticsResult* result) {
    PB_ASSERT(result);
    return pbDictValuesVector(result->families);
}

bool pbProcessStatisticsResultHasFamily(PbProcessStatisticsResult* result, PbString* name) {
    PB_ASSERT(result);
    return pbDictHasStringKey(result->families, name);
}

void pbProcessStatisticsResultSetFamily(PbProcessStatisticsResult** result, PbProcessStatisticsFamily* family) {
    const Ref name = pbProcessStatisticsFamilyName(family);
    pbDictSetStringKey(pb::unshare(result).families.slot(), name, pb::obj(family));
}

void pbProcessStatisticsResultDelFamily(PbProcessStatisticsResult** result, PbString* name) {
    pbDictDelStringKey(pb::unshare(result).families.slot(), name);
}

void pbProcessStatisticsResultClearFamilies(PbProcessStatisticsResult** result) {
    pbDictClear(pb::unshare(result).families.slot());
}

void pbProcessStatisticsResultSetFamiliesVector(PbProcessStatisticsResult** result, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbProcessStatisticsFamilySort()),
                 "pbVectorContainsOnly( vec, pbProcessStatisticsFamilySort() )");
    // Earlier families go first, so the result holds what the vector holds and no more. Names
    // decide the final length: families named a, b, a leave two entries, with the last a in place.
    pbProcessStatisticsResultClearFamilies(result);
    for (PbProcessStatisticsFamily* family : pb::elements<PbProcessStatisticsFamily>(vec)) {
        pbProcessStatisticsResultSetFamily(result, family);
    }
}
