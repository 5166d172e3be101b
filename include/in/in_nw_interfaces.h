/// The table of the operating system's interfaces. It is filled when the module starts and refreshed every five
/// seconds.
#pragma once

#include <in/in_nw_interface.h>

/// In the order of their identifiers.
IN_API PB_NEW(PbVector) inNwInterfacesVector(void);
/// Null if there is none.
IN_API PB_NEW(InNwInterface) inNwInterfacesInterfaceByIdentifier(PbString* identifier);

/// Fires once, when interfaces come or go; not when one of them changes.
IN_API void inNwInterfacesUpdateAddSignalable(PbSignalable* signalable);
IN_API void inNwInterfacesUpdateDelSignalable(PbSignalable* signalable);
