/// The database's named objects, and observers through which they find each other.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

/// Any store address names an object.
CS_API bool csObjectRecordNameOk(PbString* name);

/// Creates an object through its sort's backend, replacing any of that name; null if that fails. The configuration
/// may be null.
CS_API PB_NEW(PbObj) csObjectTableTryCreateObject(PbString* name, PbString* sortName, PbStore* config);
CS_API void csObjectTableDelObject(PbString* name);
/// Null when no object has the name.
CS_API PB_NEW(PbObj) csObjectTableLookupObjectByName(PbString* name);

/// These go through the backend of the object's sort. Without one they do nothing, or give null.
CS_API PB_NEW(PbStore) csObjectConfig(PbObj* object, bool full);
CS_API void csObjectSetConfig(PbObj* object, PbStore* config);
CS_API PB_NEW(CsStatus) csObjectStatus(PbObj* object);
CS_API void csObjectTraceCompleteAnchor(PbObj* object, TrAnchor* anchor);

PB_DECLARE_CLASS(CS_API, CsObjectObserver, csObjectObserver);

CS_API PB_NEW(CsObjectObserver) csObjectObserverCreate(void);
/// An object of another sort counts as absent, so that a mistaken name in a file cannot reach a failing cast.
CS_API PB_NEW(CsObjectObserver) csObjectObserverCreateWithRequiredSort(PbSort* sort);
/// Both may be null. An object that is given holds over the name.
CS_API void csObjectObserverConfigure(CsObjectObserver* observer, PbString* name, PbObj* object);
/// The object that is resolved now, or null.
CS_API PB_NEW(PbObj) csObjectObserverObject(CsObjectObserver* observer);
/// Fires once, when the resolved object comes, goes or is replaced.
CS_API void csObjectObserverUpdateAddSignalable(CsObjectObserver* observer, PbSignalable* signalable);
