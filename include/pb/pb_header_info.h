/// Which product wrote a file, and when. A copy-on-write value whose fields are all optional: an unset one is null.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbTime PbTime;

PB_DECLARE_CLASS(PB_API, PbHeaderInfo, pbHeaderInfo);

PB_API PB_NEW(PbHeaderInfo) pbHeaderInfoCreate(void);
PB_API PB_NEW(PbHeaderInfo) pbHeaderInfoCreateFrom(PbHeaderInfo* source);
/// This product, now.
PB_API PB_NEW(PbHeaderInfo) pbHeaderInfoGenerate(void);

PB_API PB_NEW(PbStore) pbHeaderInfoStore(PbHeaderInfo* info);
/// Null when any value is not valid.
PB_API PB_NEW(PbHeaderInfo) pbHeaderInfoTryRestore(PbStore* store);

PB_API PB_NEW(PbString) pbHeaderInfoProductName(PbHeaderInfo* info);
PB_API bool pbHeaderInfoHasProductName(PbHeaderInfo* info);
/// The name must pass `pbRuntimeValidateProductName`.
PB_API void pbHeaderInfoSetProductName(PbHeaderInfo** info, PbString* name);
PB_API void pbHeaderInfoDelProductName(PbHeaderInfo** info);

PB_API PB_NEW(PbString) pbHeaderInfoProductFriendlyName(PbHeaderInfo* info);
PB_API bool pbHeaderInfoHasProductFriendlyName(PbHeaderInfo* info);
/// The name must pass `pbRuntimeValidateProductFriendlyName`.
PB_API void pbHeaderInfoSetProductFriendlyName(PbHeaderInfo** info, PbString* name);
PB_API void pbHeaderInfoDelProductFriendlyName(PbHeaderInfo** info);

PB_API PB_NEW(PbString) pbHeaderInfoProductVersion(PbHeaderInfo* info);
PB_API bool pbHeaderInfoHasProductVersion(PbHeaderInfo* info);
/// The version must pass `pbRuntimeValidateProductVersion`.
PB_API void pbHeaderInfoSetProductVersion(PbHeaderInfo** info, PbString* version);
PB_API void pbHeaderInfoDelProductVersion(PbHeaderInfo** info);

PB_API PB_NEW(PbTime) pbHeaderInfoProductBuildTime(PbHeaderInfo* info);
PB_API bool pbHeaderInfoHasProductBuildTime(PbHeaderInfo* info);
PB_API void pbHeaderInfoSetProductBuildTime(PbHeaderInfo** info, PbTime* time);
PB_API void pbHeaderInfoDelProductBuildTime(PbHeaderInfo** info);

PB_API PB_NEW(PbTime) pbHeaderInfoGenerateTime(PbHeaderInfo* info);
PB_API bool pbHeaderInfoHasGenerateTime(PbHeaderInfo* info);
PB_API void pbHeaderInfoSetGenerateTime(PbHeaderInfo** info, PbTime* time);
PB_API void pbHeaderInfoDelGenerateTime(PbHeaderInfo** info);
