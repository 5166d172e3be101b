/// What a store file says about itself: the type of its record, who wrote it, and how the body is encoded.
/// A copy-on-write value.
///
/// By convention the type is the name of the record's sort. A reader accepts a file of that type or without a header.
#pragma once

#include <pb/pb_header.h>
#include <pb/pb_header_info.h>

PB_DECLARE_CLASS(PB_API, PbStoreHeader, pbStoreHeader);

/// A type is a valid name, private ones included.
PB_API PB_NEW(PbStoreHeader) pbStoreHeaderCreate(PbString* type);
PB_API PB_NEW(PbStoreHeader) pbStoreHeaderCreateFrom(PbStoreHeader* source);
PB_API PB_NEW(PbStoreHeader) pbStoreHeaderCreateFromSort(PbSort* sort, bool withVersion);

PB_API PB_NEW(PbString) pbStoreHeaderType(PbStoreHeader* header);
PB_API void pbStoreHeaderSetType(PbStoreHeader** header, PbString* type);
PB_API void pbStoreHeaderSetTypeFromSort(PbStoreHeader** header, PbSort* sort, bool withVersion);
PB_API bool pbStoreHeaderIsType(PbStoreHeader* header, PbString* type);
PB_API bool pbStoreHeaderIsTypeSort(PbStoreHeader* header, PbSort* sort);

/// May be null.
PB_API PB_NEW(PbModuleVersion) pbStoreHeaderModuleVersion(PbStoreHeader* header);
PB_API bool pbStoreHeaderHasModuleVersion(PbStoreHeader* header);
PB_API void pbStoreHeaderSetModuleVersion(PbStoreHeader** header, PbModuleVersion* version);
PB_API void pbStoreHeaderDelModuleVersion(PbStoreHeader** header);
/// Takes the version of the module that owns the sort, or none.
PB_API void pbStoreHeaderUpdateModuleVersionFromSort(PbStoreHeader** header, PbSort* sort);

/// May be null.
PB_API PB_NEW(PbHeaderInfo) pbStoreHeaderInfo(PbStoreHeader* header);
PB_API bool pbStoreHeaderHasInfo(PbStoreHeader* header);
PB_API void pbStoreHeaderSetInfo(PbStoreHeader** header, PbHeaderInfo* info);
PB_API void pbStoreHeaderDelInfo(PbStoreHeader** header);
/// Sets the info to this product and the current time.
PB_API void pbStoreHeaderGenerateInfo(PbStoreHeader** header);

/// A PB_STORE_ENCODING_ value, or -1.
PB_API int64_t pbStoreHeaderEncoding(PbStoreHeader* header);
PB_API bool pbStoreHeaderHasEncoding(PbStoreHeader* header);
PB_API void pbStoreHeaderSetEncoding(PbStoreHeader** header, int64_t encoding);
PB_API void pbStoreHeaderDelEncoding(PbStoreHeader** header);

PB_API PB_NEW(PbHeader) pbStoreHeaderEncodeToHeader(PbStoreHeader* header);
/// Null when the frame names an unknown encoding. An info that is not valid is left out.
PB_API PB_NEW(PbStoreHeader) pbStoreHeaderTryDecodeFromHeader(PbHeader* frame);
