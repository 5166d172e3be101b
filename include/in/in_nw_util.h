/// Questions about all of the machine's interfaces at once.
#pragma once

#include <in/in_options.h>
#include <pb/pb_signalable.h>

typedef struct InNwInterface InNwInterface;

/// The choice that a stack makes. Of the addresses that the options allow, a link-local one beats a loopback one and
/// any other beats both; within a kind the previous address stays, or else the lowest wins. The two previous values
/// may be null. The caller's three references are replaced, `interfaces` never by null.
IN_API void in___NwUtilFindAddressAndInterface(InOptions* opt, InAddress* previousAddress,
                                               InNwInterface* previousPrimaryInterface, InAddress** address,
                                               InNwInterface** primaryInterface, PbVector** interfaces);

/// Every local unicast address once, in ascending order.
IN_API PB_NEW(PbVector) in___NwUtilGatherLayer3UnicastAddressesVector(void);

/// Fires when an interface comes, goes or changes.
IN_API void in___NwUtilInterfacesUpdateAddSignalable(PbSignalable* sigb);
IN_API void in___NwUtilInterfacesUpdateDelSignalable(PbSignalable* sigb);
