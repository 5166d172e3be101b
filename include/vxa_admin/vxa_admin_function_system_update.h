/// A job that brings the operating system's packages up to date. It runs to its end even if the handle is released.
#pragma once

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_job_result.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminFunctionSystemUpdate, vxaAdminFunctionSystemUpdate);

/// Runs "dnf check-update" and then "dnf update --assumeyes"; a single shot only starts the unit "vornixad-update".
/// `vornixOnly` and the initiator have no effect. The initiator and the anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminFunctionSystemUpdate) vxaAdminFunctionSystemUpdateCreate(bool singleShot, bool vornixOnly,
                                                                                      PbString* initiator,
                                                                                      TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateTraceCompleteAnchor(VxaAdminFunctionSystemUpdate* update,
                                                                   TrAnchor* anchor);

/// At the end, all output is queued and the result is final.
VXA_ADMIN_API bool vxaAdminFunctionSystemUpdateEnd(VxaAdminFunctionSystemUpdate* update);
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateEndAddSignalable(VxaAdminFunctionSystemUpdate* update,
                                                                PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateEndDelSignalable(VxaAdminFunctionSystemUpdate* update,
                                                                PbSignalable* signalable);
/// The exit status of the last command, or a VXA_ADMIN_JOB_RESULT.
VXA_ADMIN_API int64_t vxaAdminFunctionSystemUpdateEndResult(VxaAdminFunctionSystemUpdate* update);

/// Takes the oldest line, or gives null: each command, followed by what it printed. The alert is set while lines are
/// queued.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminFunctionSystemUpdateOutput(VxaAdminFunctionSystemUpdate* update);
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateOutputAddAlertable(VxaAdminFunctionSystemUpdate* update,
                                                                  PbAlertable* alb);
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateOutputDelAlertable(VxaAdminFunctionSystemUpdate* update,
                                                                  PbAlertable* alb);

/// Before the first command has started, the job stops with VXA_ADMIN_JOB_RESULT_ABORTED and **never announces its
/// end**. Later, it ends as it would have.
VXA_ADMIN_API void vxaAdminFunctionSystemUpdateAbort(VxaAdminFunctionSystemUpdate* update);
