/// An IPv4 or IPv6 address; a copy-on-write value. Every IPv4 address orders before every IPv6 address.
#pragma once

#include <in/in_module.h>

#include <sys/socket.h>

enum { IN_ADDRESS_VERSION_4 = 0, IN_ADDRESS_VERSION_6 = 1 };
#define IN_ADDRESS_VERSION_OK(version) ((version) == IN_ADDRESS_VERSION_4 || (version) == IN_ADDRESS_VERSION_6)

/// The version with that name or number, or -1.
IN_API int64_t inAddressVersionFromString(PbString* text);
IN_API PB_NEW(PbString) inAddressVersionToString(int64_t version);

PB_DECLARE_CLASS(IN_API, InAddress, inAddress);

/// 0.0.0.0 or ::.
IN_API PB_NEW(InAddress) inAddressCreate(int64_t version);
/// From 4 or 16 bytes in network order.
IN_API PB_NEW(InAddress) inAddressCreateV4(const uint8_t* bytes);
IN_API PB_NEW(InAddress) inAddressCreateV6(const uint8_t* bytes);
IN_API PB_NEW(InAddress) inAddressTryCreateFromBuffer(PbBuffer* buffer);
IN_API PB_NEW(InAddress) inAddressCreateFrom(InAddress* source);
/// ::a.b.c.d, not the mapped form ::FFFF:a.b.c.d.
IN_API PB_NEW(InAddress) inAddressCreateV6FromV4(InAddress* address);

/// White space around the text is passed over, and leading zeros are decimal. A length of -1 means up to the NUL.
IN_API PB_NEW(InAddress) inAddressTryCreateFromString(PbString* text);
IN_API PB_NEW(InAddress) inAddressTryCreateFromChars(const PbChar* text, int64_t length);
IN_API PB_NEW(InAddress) inAddressTryCreateFromCstr(const char* text, int64_t length);
IN_API PB_NEW(InAddress) inAddressTryCreateFromWcstr(const wchar_t* text, int64_t length);
IN_API PB_NEW(InAddress) inAddressTryCreateV4FromString(PbString* text);
IN_API PB_NEW(InAddress) inAddressTryCreateV6FromString(PbString* text);
/// From the host part of a URI, where an IPv6 address stands in square brackets.
IN_API PB_NEW(InAddress) inAddressTryCreateFromHost(PbString* host);

/// The usual text: upper case, with "::" for the first longest run of zero groups, even a run of one.
IN_API PB_NEW(PbString) inAddressToStringShrink(InAddress* address);
IN_API PB_NEW(PbString) inAddressToStringExpand(InAddress* address);
IN_API PB_NEW(PbString) inAddressToHost(InAddress* address);
IN_API PB_NEW(PbBuffer) inAddressToBuffer(InAddress* address);

IN_API int64_t inAddressVersion(InAddress* address);
IN_API bool inAddressIsV4(InAddress* address);
IN_API bool inAddressIsV6(InAddress* address);
/// 4 or 16.
IN_API int64_t inAddressLength(InAddress* address);
IN_API const uint8_t* inAddressBacking(InAddress* address);
IN_API uint8_t inAddressByteAt(InAddress* address, int64_t index);
IN_API void inAddressSetByteAt(InAddress** address, int64_t index, uint8_t byte);
/// How many leading bits are the same; 0 between different versions.
IN_API int64_t inAddressMatchingBits(InAddress* a, InAddress* b);

IN_API bool inAddressIsAllZero(InAddress* address);
IN_API bool inAddressIsAllOne(InAddress* address);
IN_API bool inAddressIsLoopback(InAddress* address);
IN_API bool inAddressIsPrivate(InAddress* address);
IN_API bool inAddressIsMulticast(InAddress* address);
IN_API bool inAddressIsLinkLocalUnicast(InAddress* address);
IN_API bool inAddressIsDocumentation(InAddress* address);
/// Whatever is not all zero, multicast, link-local or loopback; private addresses too.
IN_API bool inAddressIsGlobalUnicast(InAddress* address);
IN_API bool inAddressIsUnicast(InAddress* address);

/// Either result may be null. The scope id counts for link-local IPv6 addresses only.
IN_API void in___AddressConvertToSockaddr(InAddress* address, struct sockaddr_storage* result, socklen_t* length,
                                          int64_t port);
IN_API void in___AddressConvertToSockaddrWithScopeId(InAddress* address, struct sockaddr_storage* result,
                                                     socklen_t* length, int64_t port, int64_t scopeId);
/// Replaces the caller's reference, unless it holds that address already. For another family the result is false, the
/// reference null and the port (which may be null) -1.
IN_API bool in___AddressTryConvertFromSockaddr(InAddress** address, const struct sockaddr* source, socklen_t length,
                                               int64_t* port);
