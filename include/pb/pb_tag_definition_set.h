/// At most one definition for each tag, in the order of the tags; a copy-on-write value.
#pragma once

#include <pb/pb_tag_definition.h>

PB_DECLARE_CLASS(PB_API, PbTagDefinitionSet, pbTagDefinitionSet);

PB_API PB_NEW(PbTagDefinitionSet) pbTagDefinitionSetCreate(void);
PB_API PB_NEW(PbTagDefinitionSet) pbTagDefinitionSetCreateFrom(PbTagDefinitionSet* source);

PB_API int64_t pbTagDefinitionSetDefinitionsLength(PbTagDefinitionSet* set);
PB_API PB_NEW(PbTagDefinition) pbTagDefinitionSetDefinitionAt(PbTagDefinitionSet* set, int64_t index);
PB_API PB_NEW(PbVector) pbTagDefinitionSetDefinitionsVector(PbTagDefinitionSet* set);
/// Null when there is none for the tag.
PB_API PB_NEW(PbTagDefinition) pbTagDefinitionSetDefinition(PbTagDefinitionSet* set, PbString* tag);
PB_API bool pbTagDefinitionSetHasDefinition(PbTagDefinitionSet* set, PbString* tag);

/// Replaces the one for the same tag.
PB_API void pbTagDefinitionSetSetDefinition(PbTagDefinitionSet** set, PbTagDefinition* definition);
PB_API void pbTagDefinitionSetDelDefinition(PbTagDefinitionSet** set, PbString* tag);
PB_API void pbTagDefinitionSetDelDefinitionAt(PbTagDefinitionSet** set, int64_t index);
PB_API void pbTagDefinitionSetClearDefinitions(PbTagDefinitionSet** set);
/// Replaces all of them.
PB_API void pbTagDefinitionSetSetDefinitionsVector(PbTagDefinitionSet** set, PbVector* vec);

/// One array, "definitions". Restoring passes over invalid entries.
PB_API PB_NEW(PbStore) pbTagDefinitionSetStore(PbTagDefinitionSet* set);
PB_API PB_NEW(PbTagDefinitionSet) pbTagDefinitionSetRestore(PbStore* store);
