/// What the runtime knows about the computer and the application, for diagnostics.
#pragma once

#include <pb/pb_obj.h>

/// The product, the application, the computer, the start time and the user information, in one store.
PB_API PB_NEW(PbStore) pbRuntimeInfo(void);

// These are read once, at start-up. What could not be found out is null.
PB_API PB_NEW(PbString) pbRuntimeComputerName(void);
PB_API PB_NEW(PbString) pbRuntimeOperatingSystemInfo(void);
PB_API PB_NEW(PbString) pbRuntimeCpuInfo(void);
PB_API bool pbRuntimeHasComputerName(void);
PB_API bool pbRuntimeHasOperatingSystemInfo(void);
PB_API bool pbRuntimeHasCpuInfo(void);

/// The user information is what the application registers about itself, from any thread. This gives all of it: an
/// array, ordered by key, of stores with the value "key" and the sub-store "store".
PB_API PB_NEW(PbStore) pbRuntimeUserInformation(void);
/// Null if the key is not set.
PB_API PB_NEW(PbStore) pbRuntimeUserInformationKey(PbString* key);
PB_API bool pbRuntimeHasUserInformationKey(PbString* key);
PB_API void pbRuntimeSetUserInformationKey(PbString* key, PbStore* store);
PB_API void pbRuntimeDelUserInformationKey(PbString* key);
