/// Conditions: truth values in the database (sort CS_CONDITION, key "value") that other objects can depend on.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(CS_API, CsCondition, csCondition);
PB_DECLARE_CLASS(CS_API, CsConditionObserver, csConditionObserver);

/// Anchors may be null.
CS_API PB_NEW(CsCondition) csConditionCreate(bool value, TrAnchor* anchor);
CS_API bool csConditionValue(CsCondition* condition);
CS_API void csConditionSetValue(CsCondition* condition, bool value);

CS_API PB_NEW(CsConditionObserver) csConditionObserverCreate(TrAnchor* anchor);
/// Both may be null. A condition that is given holds over the name.
CS_API void csConditionObserverConfigure(CsConditionObserver* observer, PbString* name, CsCondition* condition);
CS_API bool csConditionObserverConditionValueWithFallback(CsConditionObserver* observer, bool whenNotConfigured,
                                                          bool whenNotFound);
/// Fires once, when the value may have changed.
CS_API void csConditionObserverUpdateAddSignalable(CsConditionObserver* observer, PbSignalable* signalable);
