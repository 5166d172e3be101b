/// Dated migrations of a stored configuration. An update is a copy-on-write view of the whole configuration store.
/// Peers send such stores, so entries of an unexpected shape are passed over and left as they are.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_module_version.h>

PB_DECLARE_CLASS(CS_API, CsUpdate, csUpdate);
PB_DECLARE_CLASS(CS_API, CsUpdateObject, csUpdateObject);
PB_DECLARE_CLASS(CS_API, CsUpdateObjects, csUpdateObjects);
PB_DECLARE_CLASS(CS_API, CsUpdateBackend, csUpdateBackend);

typedef void (*CsUpdateStepFunc)(PbObj* closure, CsUpdate** update);

/// Registers a step, dated as in "2020-02-19", until the result is released. The closure may be null.
CS_API PB_NEW(CsUpdateBackend) csUpdateBackendCreateCstr(const char* date, int64_t dateLength, CsUpdateStepFunc step,
                                                         PbObj* closure);
/// Runs every registered step, the oldest first.
CS_API void csUpdateTableUpdate(CsUpdate** update);

CS_API PB_NEW(CsUpdate) csUpdateCreate(PbStore* configuration);
CS_API PB_NEW(PbStore) csUpdateCurrent(CsUpdate* update);
CS_API void csUpdateSetCurrent(CsUpdate** update, PbStore* configuration);

/// Null when none is stored.
CS_API PB_NEW(PbModuleVersion) csUpdateModuleVersion(CsUpdate* update, PbModule* module);
CS_API void csUpdateSetModuleVersion(CsUpdate** update, PbModule* module, PbModuleVersion* version);

/// Null when there is no such object.
CS_API PB_NEW(CsUpdateObject) csUpdateObject(CsUpdate* update, PbString* name);
CS_API void csUpdateSetObject(CsUpdate** update, PbString* name, CsUpdateObject* object);

CS_API PB_NEW(PbString) csUpdateObjectSortName(CsUpdateObject* object);
/// An empty store where there is none.
CS_API PB_NEW(PbStore) csUpdateObjectConfig(CsUpdateObject* object);
CS_API void csUpdateObjectSetConfig(CsUpdateObject** object, PbStore* config);

/// Lists of objects as they are now, in the order of their names.
CS_API PB_NEW(CsUpdateObjects) csUpdateObjects(CsUpdate* update);
CS_API PB_NEW(CsUpdateObjects) csUpdateObjectsBySort(CsUpdate* update, PbSort* sort);
CS_API PB_NEW(CsUpdateObjects) csUpdateObjectsBySortName(CsUpdate* update, PbString* sortName);
CS_API int64_t csUpdateObjectsLength(CsUpdateObjects* objects);
CS_API PB_NEW(PbString) csUpdateObjectsNameAt(CsUpdateObjects* objects, int64_t index);
CS_API PB_NEW(CsUpdateObject) csUpdateObjectsObjectAt(CsUpdateObjects* objects, int64_t index);
