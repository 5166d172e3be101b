/// QoS options as an object of the configuration database. A socket is marked by those that hold when it is set up,
/// and keeps its marking when they change. Any thread may use it.
#pragma once

#include <in/in_qos_options.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(IN_API, InQosStack, inQosStack);

/// The anchor may be null.
IN_API PB_NEW(InQosStack) inQosStackCreate(InQosOptions* options, TrAnchor* anchor);
IN_API void inQosStackTraceCompleteAnchor(InQosStack* stack, TrAnchor* anchor);

IN_API PB_NEW(InQosOptions) inQosStackOptions(InQosStack* stack);
IN_API void inQosStackSetOptions(InQosStack* stack, InQosOptions* options);

/// The result may be null; otherwise the caller's reference is replaced.
IN_API void in___QosStackConfiguration(InQosStack* stack, InQosOptions** options);
/// Fires once, when options are set that differ from the current ones.
IN_API void in___QosStackConfigurationAddSignalable(InQosStack* stack, PbSignalable* signalable);
IN_API void in___QosStackConfigurationDelSignalable(InQosStack* stack, PbSignalable* signalable);
