/// An IEEE EUI-48 address; an immutable value. Its text form is 00:1a:2b:3c:4d:5e.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InEui48Address, inEui48Address);

/// From a value of 48 bits whose most significant octet is the first one.
IN_API PB_NEW(InEui48Address) inEui48AddressCreate(int64_t source);
IN_API PB_NEW(InEui48Address) inEui48AddressCreateFromBytes(const uint8_t* bytes);
/// From the first six bytes; null if there are fewer.
IN_API PB_NEW(InEui48Address) inEui48AddressTryCreateFromBuffer(PbBuffer* buffer);
/// From the first run of hexadecimal digits in the text, which must have twelve. Colons and hyphens do not end it.
IN_API PB_NEW(InEui48Address) inEui48AddressTryCreateFromString(PbString* text);

IN_API int64_t inEui48AddressValue(InEui48Address* address);
/// The first three octets, as a number and as six digits.
IN_API int64_t inEui48AddressOui(InEui48Address* address);
IN_API PB_NEW(PbString) inEui48AddressManufacturerPrefix(InEui48Address* address);

IN_API bool inEui48AddressMulticast(InEui48Address* address);
IN_API bool inEui48AddressUnicast(InEui48Address* address);
IN_API bool inEui48AddressLocallyAdministered(InEui48Address* address);
IN_API bool inEui48AddressGloballyUnique(InEui48Address* address);
IN_API bool inEui48AddressBroadcast(InEui48Address* address);

/// Twelve digits without separators.
IN_API PB_NEW(PbString) inEui48AddressToStringShrink(InEui48Address* address);
IN_API PB_NEW(PbString) inEui48AddressToStringExpand(InEui48Address* address, PbChar separator);
