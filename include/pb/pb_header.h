/// The frame at the front of a file that says what the file holds. A copy-on-write value.
///
///     ========================================================================
///     TYPE 1.0
///     the header's store, as standard text
///     ========================================================================
#pragma once

#include <pb/pb_obj.h>

typedef struct PbHeaderDecodeResult PbHeaderDecodeResult;
typedef struct PbLocation PbLocation;
typedef struct PbModuleVersion PbModuleVersion;

PB_DECLARE_CLASS(PB_API, PbHeader, pbHeader);

/// A type is a valid name, private ones included.
PB_API PB_NEW(PbHeader) pbHeaderCreate(PbString* type);
PB_API PB_NEW(PbHeader) pbHeaderCreateFrom(PbHeader* source);
PB_API PB_NEW(PbHeader) pbHeaderCreateFromSort(PbSort* sort, bool withVersion);

PB_API PB_NEW(PbString) pbHeaderType(PbHeader* header);
PB_API void pbHeaderSetType(PbHeader** header, PbString* type);
PB_API void pbHeaderSetTypeFromSort(PbHeader** header, PbSort* sort, bool withVersion);
PB_API bool pbHeaderIsType(PbHeader* header, PbString* type);
PB_API bool pbHeaderIsTypeSort(PbHeader* header, PbSort* sort);

/// May be null.
PB_API PB_NEW(PbModuleVersion) pbHeaderModuleVersion(PbHeader* header);
PB_API bool pbHeaderHasModuleVersion(PbHeader* header);
PB_API void pbHeaderSetModuleVersion(PbHeader** header, PbModuleVersion* version);
PB_API void pbHeaderDelModuleVersion(PbHeader** header);
/// Takes the version of the module that owns the sort, or none.
PB_API void pbHeaderUpdateModuleVersionFromSort(PbHeader** header, PbSort* sort);

PB_API PB_NEW(PbStore) pbHeaderStore(PbHeader* header);
PB_API void pbHeaderSetStore(PbHeader** header, PbStore* store);

PB_API PB_NEW(PbBuffer) pbHeaderEncode(PbHeader* header);

/// Reads the frame at the front of the buffer; `baseLocation` may be null. A byte order mark and blank lines may come
/// first, a separator needs only three "=", and lines may end in any newline, the same for both separators.
PB_API PB_NEW(PbHeaderDecodeResult) pbHeaderDecode(PbBuffer* buffer, PbLocation* baseLocation);
/// Takes the frame off the buffer and moves the location, if one is asked for, past it. Null changes neither.
PB_API PB_NEW(PbHeader) pbHeaderTryDecode(PbBuffer** buffer, PbLocation** baseLocation);
