/// The six bytes of a MAC address; a copy-on-write value. Its text form is 00:1A:2B:3C:4D:5E.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InNwMacAddress, inNwMacAddress);

/// All zero.
IN_API PB_NEW(InNwMacAddress) inNwMacAddressCreate(void);
IN_API PB_NEW(InNwMacAddress) inNwMacAddressCreateFrom(InNwMacAddress* source);
IN_API PB_NEW(InNwMacAddress) inNwMacAddressCreateFromBytes(const uint8_t* bytes);
/// From the first six bytes; null if there are fewer.
IN_API PB_NEW(InNwMacAddress) inNwMacAddressTryCreateFromBuffer(PbBuffer* buffer);
/// From six hexadecimal numbers with either colons or hyphens between them.
IN_API PB_NEW(InNwMacAddress) inNwMacAddressTryCreateFromString(PbString* text);

IN_API const uint8_t* inNwMacAddressBacking(InNwMacAddress* mac);
IN_API int64_t inNwMacAddressLength(InNwMacAddress* mac);
IN_API uint8_t inNwMacAddressByteAt(InNwMacAddress* mac, int64_t byteIdx);
IN_API void inNwMacAddressSetByteAt(InNwMacAddress** mac, int64_t byteIdx, uint8_t byte);
IN_API PB_NEW(PbBuffer) inNwMacAddressToBuffer(InNwMacAddress* mac);
