/// An incoming connection on which TLS has not begun. Releasing it unaccepted closes the connection.
#pragma once

#include <ins/ins_tls_channel.h>

PB_DECLARE_CLASS(INS_API, InsTlsChannelProposal, insTlsChannelProposal);

INS_API void insTlsChannelProposalTraceCompleteAnchor(InsTlsChannelProposal* proposal, TrAnchor* anchor);
/// Starts the server's side of the handshake. Null on failure, and the second time.
INS_API PB_NEW(InsTlsChannel) insTlsChannelProposalAccept(InsTlsChannelProposal* proposal);
