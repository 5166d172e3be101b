/// A flag for readiness that comes and goes. Setting it wakes what is registered, once, and forgets the registrations.
///
/// Targets are woken on the setting thread under the alert's lock; a function target must not touch the alert that
/// calls it.
#pragma once

#include <pb/pb_exec.h>

PB_DECLARE_CLASS(PB_API, PbAlert, pbAlert);

/// An alert that is not set.
PB_API PB_NEW(PbAlert) pbAlertCreate(void);
PB_API bool pbAlertIsSet(PbAlert* alert);
PB_API void pbAlertSet(PbAlert* alert);
/// Returns whether it was set.
PB_API bool pbAlertUnset(PbAlert* alert);

/// While the alert is set, wakes the alertable at once and keeps nothing. Adding twice does nothing.
PB_API void pbAlertAddAlertable(PbAlert* alert, PbAlertable* alertable);
PB_API void pbAlertDelAlertable(PbAlert* alert, PbAlertable* alertable);
