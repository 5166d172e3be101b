/// The two ends of a TCP connection; a copy-on-write value.
#pragma once

#include <in/in_tcp_address.h>

PB_DECLARE_CLASS(IN_API, InTcpAddressPair, inTcpAddressPair);

IN_API PB_NEW(InTcpAddressPair) inTcpAddressPairCreate(InTcpAddress* localAddress, InTcpAddress* remoteAddress);
IN_API PB_NEW(InTcpAddressPair) inTcpAddressPairCreateFrom(InTcpAddressPair* source);

IN_API PB_NEW(InTcpAddress) inTcpAddressPairLocalAddress(InTcpAddressPair* pair);
IN_API void inTcpAddressPairSetLocalAddress(InTcpAddressPair** pair, InTcpAddress* localAddress);
IN_API PB_NEW(InTcpAddress) inTcpAddressPairRemoteAddress(InTcpAddressPair* pair);
IN_API void inTcpAddressPairSetRemoteAddress(InTcpAddressPair** pair, InTcpAddress* remoteAddress);

/// The keys are "localAddress" and "remoteAddress".
IN_API PB_NEW(PbStore) inTcpAddressPairStore(InTcpAddressPair* pair);
IN_API PB_NEW(InTcpAddressPair) inTcpAddressPairTryRestore(PbStore* store);
