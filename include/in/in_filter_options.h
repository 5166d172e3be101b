/// An address filter's settings; a copy-on-write value.
#pragma once

#include <in/in_filter_entry.h>
#include <in/in_stack.h>

PB_DECLARE_CLASS(IN_API, InFilterOptions, inFilterOptions);

IN_API PB_NEW(InFilterOptions) inFilterOptionsCreate(void);
IN_API PB_NEW(InFilterOptions) inFilterOptionsCreateFrom(InFilterOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`, and the
/// stack itself never.
IN_API PB_NEW(PbStore) inFilterOptionsStore(InFilterOptions* options, bool full);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InFilterOptions) inFilterOptionsRestore(PbStore* store);

IN_API int64_t inFilterOptionsEntriesLength(InFilterOptions* options);
IN_API PB_NEW(PbVector) inFilterOptionsEntriesVector(InFilterOptions* options);
IN_API void inFilterOptionsSetEntriesVector(InFilterOptions** options, PbVector* vec);
IN_API void inFilterOptionsClearEntries(InFilterOptions** options);
IN_API PB_NEW(InFilterEntry) inFilterOptionsEntryAt(InFilterOptions* options, int64_t index);
IN_API void inFilterOptionsSetEntryAt(InFilterOptions** options, int64_t index, InFilterEntry* entry);
IN_API void inFilterOptionsDelEntryAt(InFilterOptions** options, int64_t index);
IN_API void inFilterOptionsAppendEntry(InFilterOptions** options, InFilterEntry* entry);
IN_API void inFilterOptionsPrependEntry(InFilterOptions** options, InFilterEntry* entry);
IN_API void inFilterOptionsInsertEntry(InFilterOptions** options, int64_t index, InFilterEntry* entry);

/// The stack that does the lookups. It holds over the name; without either, only literal addresses count.
IN_API PB_NEW(InStack) inFilterOptionsStack(InFilterOptions* options);
IN_API bool inFilterOptionsHasStack(InFilterOptions* options);
IN_API void inFilterOptionsSetStack(InFilterOptions** options, InStack* stack);
IN_API void inFilterOptionsDelStack(InFilterOptions** options);

/// Its name in the configuration database, which must pass `csObjectRecordNameOk`.
IN_API PB_NEW(PbString) inFilterOptionsStackName(InFilterOptions* options);
IN_API bool inFilterOptionsHasStackName(InFilterOptions* options);
IN_API void inFilterOptionsSetStackName(InFilterOptions** options, PbString* stackName);
IN_API void inFilterOptionsDelStackName(InFilterOptions** options);

/// Whether the stack's own address is permitted without an entry; true by default.
IN_API bool inFilterOptionsStackAddressPermitted(InFilterOptions* options);
IN_API bool inFilterOptionsStackAddressPermittedDefault(InFilterOptions* options);
IN_API void inFilterOptionsSetStackAddressPermitted(InFilterOptions** options, bool permitted);
IN_API void inFilterOptionsSetStackAddressPermittedDefault(InFilterOptions** options);

/// The milliseconds from the end of one rebuild to the next, greater than 0; 600000 by default.
IN_API int64_t inFilterOptionsRebuildInterval(InFilterOptions* options);
IN_API bool inFilterOptionsRebuildIntervalDefault(InFilterOptions* options);
IN_API void inFilterOptionsSetRebuildInterval(InFilterOptions** options, int64_t interval);
IN_API void inFilterOptionsSetRebuildIntervalDefault(InFilterOptions** options);
