/// The status of an object: its owner writes it through a reporter, and anyone can read and observe it.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(CS_API, CsStatusReporter, csStatusReporter);
PB_DECLARE_CLASS(CS_API, CsStatus, csStatus);
/// A snapshot of a status; two are equal when their contents are.
PB_DECLARE_CLASS(CS_API, CsStatusItems, csStatusItems);

/// The anchor may be null. Releasing the reporter ends its status.
CS_API PB_NEW(CsStatusReporter) csStatusReporterCreate(TrAnchor* anchor);
CS_API PB_NEW(CsStatus) csStatusReporterStatus(CsStatusReporter* reporter);
/// Sets the item "up".
CS_API void csStatusReporterSetUp(CsStatusReporter* reporter, bool up);
CS_API void csStatusReporterSetItemCstrString(CsStatusReporter* reporter, const char* name, int64_t nameLength,
                                              PbString* value);
CS_API void csStatusReporterDelItemCstr(CsStatusReporter* reporter, const char* name, int64_t nameLength);

/// Null before anything was reported, and after the end.
CS_API PB_NEW(CsStatusItems) csStatusItems(CsStatus* status);
CS_API PB_NEW(PbStore) csStatusItemsStore(CsStatusItems* items);
CS_API bool csStatusEnd(CsStatus* status);

/// Fires once, when the items change or the status ends. The status holds the signalable until then.
CS_API void csStatusUpdateAddSignalable(CsStatus* status, PbSignalable* signalable);
