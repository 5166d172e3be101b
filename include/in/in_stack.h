/// A configured IP stack, on which channels, listeners and DNS lookups are built. It chooses one local address by its
/// options, and chooses again whenever they or the machine's interfaces change. Any thread may use it.
#pragma once

#include <cs/cs_status.h>
#include <in/in_options.h>
#include <in/in_tcp_address.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

typedef struct InNwInterface InNwInterface;

PB_DECLARE_CLASS(IN_API, InStack, inStack);

/// The stack has made its first choice when this returns. The anchor may be null.
IN_API PB_NEW(InStack) inStackCreate(InOptions* options, TrAnchor* anchor);
IN_API void inStackTraceCompleteAnchor(InStack* stack, TrAnchor* anchor);
/// The items are "up" and, while there is an address, "inStackAddress".
IN_API PB_NEW(CsStatus) inStackCsStatus(InStack* stack);

/// Fires once, after the next evaluation, whether that changed anything or not.
IN_API void inStackUpdateAddSignalable(InStack* stack, PbSignalable* signalable);
IN_API void inStackUpdateDelSignalable(InStack* stack, PbSignalable* signalable);

/// The options last set; they take effect with the next evaluation.
IN_API PB_NEW(InOptions) inStackOptions(InStack* stack);
IN_API void inStackSetOptions(InStack* stack, InOptions* options);

/// Null while no address qualifies.
IN_API PB_NEW(InAddress) inStackAddress(InStack* stack);
IN_API bool inStackHasAddress(InStack* stack);

/// The interface that the options name, or else one that carries the address; null if there is none.
IN_API PB_NEW(InNwInterface) inStackPrimaryInterface(InStack* stack);
IN_API bool inStackHasPrimaryInterface(InStack* stack);
/// The primary interface and all that carry the address, in the order of their identifiers.
IN_API PB_NEW(PbVector) inStackInterfacesVector(InStack* stack);
/// Whether one of these interfaces is up. A stack on a named interface can be up without an address.
IN_API bool inStackUp(InStack* stack);

/// All of the above at one moment. Each result may be null; otherwise the caller's reference is replaced.
IN_API void inStackConfiguration(InStack* stack, InOptions** options, InAddress** address,
                                 InNwInterface** primaryInterface, PbVector** interfaces, bool* up);

/// Notes that the peer could not be reached, for as long as the TCP options say, if they enable the blacklist.
IN_API void in___StackTcpBlacklist(InStack* stack, InTcpAddress* peer);
IN_API bool in___StackTcpIsBlacklisted(InStack* stack, InTcpAddress* peer);
