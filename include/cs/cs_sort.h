/// Sort backends tell the database how to create and configure objects of a sort. <cs/cxx/sort_backend.hpp> makes
/// one from a class's own functions.
#pragma once

#include <cs/cs_module.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(CS_API, CsSortBackend, csSortBackend);
PB_DECLARE_CLASS(CS_API, CsSortRecord, cs___SortRecord);

/// The configuration may be null; null is returned for one that is unusable.
typedef PB_NEW(PbObj) (*CsSortTryCreateFunc)(PbObj* closure, PbStore* config, TrAnchor* anchor);
typedef PB_NEW(PbStore) (*CsSortConfigFunc)(PbObj* closure, PbObj* object, bool full);
typedef void (*CsSortSetConfigFunc)(PbObj* closure, PbObj* object, PbStore* config);
typedef PB_NEW(PbStore) (*CsSortNormalizeConfigFunc)(PbObj* closure, PbStore* config, bool full);
typedef PB_NEW(CsStatus) (*CsSortStatusFunc)(PbObj* closure, PbObj* object);
typedef void (*CsSortTraceCompleteAnchorFunc)(PbObj* closure, PbObj* object, TrAnchor* anchor);

/// Serves the sort until the result is released, which waits for running callbacks and drops the sort's objects from
/// the database. The status function and the closure may be null.
CS_API PB_NEW(CsSortBackend) csSortBackendCreate(PbSort* sort, CsSortTryCreateFunc tryCreate, CsSortConfigFunc config,
                                                 CsSortSetConfigFunc setConfig,
                                                 CsSortNormalizeConfigFunc normalizeConfig, CsSortStatusFunc status,
                                                 CsSortTraceCompleteAnchorFunc traceCompleteAnchor, PbObj* closure);

/// Null when the sort has no backend.
CS_API PB_NEW(CsSortRecord) cs___SortTableRecordBySortName(PbString* sortName);
/// The configuration as an object of the sort would give it back, or null. `reserved` has no effect.
CS_API PB_NEW(PbStore) cs___SortRecordNormalizeConfig(CsSortRecord* record, PbStore* config, bool full, bool reserved);
