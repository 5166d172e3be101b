/*
 * Keeps tag definitions in a dictionary under their tags and offers access by tag, by index or as
 * a vector. Reads go through pb::tableOf or the member itself, while changes go through
 * pb::changedTableOf, which takes the address of the caller's pointer. Storing and restoring hand
 * the single-definition functions to the shared tag table helpers.
 */
#include <pb/pb_tag_definition_set.h>

#include "tag/tag_table.hpp"

struct PbTagDefinitionSet : pb::Object<PbTagDefinitionSet> {
    // Each set starts with a dictionary of its own, so an empty set needs no special case.
    Ref<PbDict> byTag = pbDictCreate();

    int64_t compare(const PbTagDefinitionSet& other) const { return pb::compare(byTag, other.byTag); }
};
PB_DEFINE_CLASS(PbTagDefinitionSet, pbTagDefinitionSet, PB_TAG_DEFINITION_SET);

int64_t pbTagDefinitionSetDefinitionsLength(PbTagDefinitionSet* set) {
    return pbDictLength(pb::tableOf(set));
}

PB_NEW(PbTagDefinition) pbTagDefinitionSetDefinitionAt(PbTagDefinitionSet* set, int64_t index) {
    return pb::as<PbTagDefinition>(pbDictValueAt(pb::tableOf(set), index));
}

PB_NEW(PbVector) pbTagDefinitionSetDefinitionsVector(PbTagDefinitionSet* set) {
    return pbDictValuesVector(pb::tableOf(set));
}

bool pbTagDefinitionSetHasDefinition(PbTagDefinitionSet* set, PbString* tag) {
    // Fetched in a statement of its own because the order in which a call's arguments are
    // evaluated is unspecified; this way the set is looked at before the tag.
    PbDict* const table = pb::tableOf(set);
    return pbDictHasStringKey(table, pb::checkedTag(tag));
}

void pbTagDefinitionSetSetDefinition(PbTagDefinitionSet** set, PbTagDefinition* definition) {
    // The key is read from the definition itself, so callers cannot file it under a different tag.
    pbDictSetStringKey(pb::changedTableOf(set), Ref(pbTagDefinitionTag(definition)), pb::obj(definition));
}

void pbTagDefinitionSetDelDefinition(PbTagDefinitionSet** set, PbString* tag) {
    pbDictDelStringKey(pb::changedTableOf(set), pb::checkedTag(tag));
}

void pbTagDefinitionSetDelDefinitionAt(PbTagDefinitionSet** set, int64_t index) {
    pbDictDelAt(pb::changedTableOf(set), index);
}

void pbTagDefinitionSetClearDefinitions(PbTagDefinitionSet** set) {
    pbDictClear(pb::changedTableOf(set));
}

void pbTagDefinitionSetSetDefinitionsVector(PbTagDefinitionSet** set, PbVector* vec) {
    // The whole vector is checked before anything is cleared, so a wrong element stops the call
    // while the set still has its old definitions.
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbTagDefinitionSort()),
                 "pbVectorContainsOnly( vec, pbTagDefinitionSort() )");
    pbTagDefinitionSetClearDefinitions(set);
    // Elements go in by vector order, so of two with the same tag the later one is set last.
    for (PbTagDefinition* definition : pb::elements<PbTagDefinition>(vec)) {
        pbTagDefinitionSetSetDefinition(set, definition);
    }
}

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
    // pbTagDefinitionTryRestore gives null for an entry without a tag, so the helper receives null
    // for such entries.
    return pb::make<PbTagDefinitionSet>(
        pb::restoreTagTable(pb::readStore(store, "definitions"), pbTagDefinitionTryRestore));
}
