#include <pb/pb_tag_definition_set.h>

#include "tag/tag_table.hpp"

struct PbTagDefinitionSet : pb::Object<PbTagDefinitionSet> {
    Ref<PbDict> byTag = pbDictCreate();

    int64_t compare(const PbTagDefinitionSet& other) const { return pb::compare(byTag, other.byTag); }
};
PB_DEFINE_CLASS(PbTagDefinitionSet, pbTagDefinitionSet, PB_TAG_DEFINITION_SET);
// clang-format off
PB_DEFINE_TAG_TABLE(pbTagDefinitionSetDefinitionsLength, pbTagDefinitionSetDefinitionAt, pbTagDefinitionSetDefinitionsVector, pbTagDefinitionSetHasDefinition, pbTagDefinitionSetSetDefinition, pbTagDefinitionSetDelDefinition, pbTagDefinitionSetDelDefinitionAt, pbTagDefinitionSetClearDefinitions, pbTagDefinitionSetSetDefinitionsVector, PbTagDefinitionSet, PbTagDefinition, pbTagDefinitionSort, pbTagDefinitionTag);
// clang-format on

PB_DEFINE_CREATE(PbTagDefinitionSet, pbTagDefinitionSetCreate, pbTagDefinitionSetCreateFrom);

PB_NEW(PbTagDefinition) pbTagDefinitionSetDefinition(PbTagDefinitionSet* set, PbString* tag) {
    PB_ASSERT(set);
    return pb::as<PbTagDefinition>(pbDictStringKey(set->byTag, pb::checkedTag(tag)));
}

PB_NEW(PbStore) pbTagDefinitionSetStore(PbTagDefinitionSet* set) {
    PB_ASSERT(set);
    Ref store = pbStoreCreate();
    pb::put(store, "definitions", pb::storeTagTable(set->byTag, pbTagDefinitionStore));
    return store;
}

PB_NEW(PbTagDefinitionSet) pbTagDefinitionSetRestore(PbStore* store) {
    PB_ASSERT(store);
    return pb::make<PbTagDefinitionSet>(
        pb::restoreTagTable(pb::readStore(store, "definitions"), pbTagDefinitionTryRestore));
}
