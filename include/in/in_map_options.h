/// Names the backend of a map stack; a copy-on-write value.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InMapOptions, inMapOptions);

IN_API PB_NEW(InMapOptions) inMapOptionsCreate(void);
IN_API PB_NEW(InMapOptions) inMapOptionsCreateFrom(InMapOptions* source);

/// The only key is "backendStackName".
IN_API PB_NEW(PbStore) inMapOptionsStore(InMapOptions* options);
/// Passes over an invalid name.
IN_API PB_NEW(InMapOptions) inMapOptionsRestore(PbStore* store);

/// The backend itself, such as an InMapStaticStack. It holds over the name.
IN_API PB_NEW(PbObj) inMapOptionsBackendStack(InMapOptions* options);
IN_API bool inMapOptionsHasBackendStack(InMapOptions* options);
IN_API void inMapOptionsSetBackendStack(InMapOptions** options, PbObj* backendStack);
IN_API void inMapOptionsDelBackendStack(InMapOptions** options);

/// Its name in the configuration database, which must pass `csObjectRecordNameOk`.
IN_API PB_NEW(PbString) inMapOptionsBackendStackName(InMapOptions* options);
IN_API bool inMapOptionsHasBackendStackName(InMapOptions* options);
IN_API void inMapOptionsSetBackendStackName(InMapOptions** options, PbString* backendStackName);
IN_API void inMapOptionsDelBackendStackName(InMapOptions** options);
