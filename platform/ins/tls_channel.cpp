/*
 * Creates TLS channels for both sides of a TCP connection and passes their calls on to an
 * ins::Connection. On either side a session is taken from the stack first, then given its role,
 * and then handed with the TCP channel to the InsTlsChannel constructor, which starts the
 * connection. Where no session can be had, or a client's later steps fail, the result is null and
 * the reason is in the trace.
 */
#include "tls_channel.hpp"

#include <pb/pb_buffer_edit.h>
#include <pb/pb_mem.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <algorithm>
#include <memory>

#include "connection.hpp"

struct InsTlsChannel : pb::Object<InsTlsChannel> {
    const Ref<ins::Connection> connection;

    InsTlsChannel(tr::Stream trace, ins::Session session, InTcpChannel* tcp, ins::PendingHandshakes* pending)
        : connection(pb::make<ins::Connection>(std::move(trace), std::move(session), tcp, pending)) {
        // Started once the Ref holds the finished connection, not from within the connection's own
        // constructor.
        connection->start();
    }
    // Closes explicitly, so the end of the channel does not depend on who else may still hold a
    // reference to the connection.
    ~InsTlsChannel() { connection->close(); }
};
PB_DEFINE_CLASS(InsTlsChannel, insTlsChannel, INS_TLS_CHANNEL);

namespace {

// The most plaintext one TLS record can hold, 16384 bytes, and so the most that one receive call
// asks for.
constexpr int64_t maxRecordLength = SSL3_RT_MAX_PLAIN_LENGTH;

ins::Connection& connectionOf(InsTlsChannel* channel) {
    PB_ASSERT(channel);
    return *channel->connection;
}

// The stack's anchor is completed before the attempt, so the trace shows which stack was used even
// when it yields no session.
std::optional<ins::Session> trySession(InsStack* stack, const tr::Stream& trace) {
    insStackTraceCompleteAnchor(stack, trace.anchor(TR_ANCHOR_USES));
    std::optional session = ins::tryCreateSession(stack);
    if (!session) {
        trace.failure("[ins::trySession()] the stack has no usable identity");
    }
    return session;
}

// Without a server name the session is left as it is and no name is sent to the server. False
// means that the name has no ASCII host form or that OpenSSL refused it.
bool tryApplyPolicy(ins::Session& session, InsPolicy* policy) {
    session.peerCheck.serverNames = insPolicyAcceptableSans(policy);
    const Ref serverName = insPolicySniServerName(policy);
    if (!serverName) {
        return true;
    }
    std::optional name = ins::asciiHostName(serverName);
    // This is the call behind OpenSSL's SSL_set_tlsext_host_name(). OpenSSL copies the text, so
    // the local name may go out of scope afterwards.
    return name && SSL_ctrl(session.ssl.get(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, name->data());
}

}  // namespace

Ref<InsTlsChannel> ins::tryServe(InsStack* stack, InTcpChannel* tcp, PendingHandshakes* pending) {
    tr::Stream trace("INS_TLS_CHANNEL");
    inTcpChannelTraceCompleteAnchor(tcp, trace.anchor());
    std::optional session = trySession(stack, trace);
    if (!session) {
        return nullptr;
    }
    // The role has to be set before the channel is made, because its constructor already starts
    // the connection.
    SSL_set_accept_state(session->ssl.get());
    return pb::make<InsTlsChannel>(std::move(trace), std::move(*session), tcp, pending);
}

PB_NEW(InsTlsChannel) insTlsChannelTryCreate(InsStack* stack, InsPolicy* policy, InStack* inStack, InQosStack* qosStack,
                                             InMapStack* mapStack, InFilter* filter, int64_t optionalLocalPort,
                                             InTcpAddress* remoteAddress, int64_t tcpFlags, TrAnchor* anchor) {
    PB_ASSERT(policy);
    tr::Stream trace("INS_TLS_CHANNEL", anchor);
    // Session and policy come before the TCP channel, so that a stack without an identity or an
    // invalid server name fails before any connection is attempted.
    std::optional session = trySession(stack, trace);
    if (!session) {
        return nullptr;
    }
    if (!tryApplyPolicy(*session, policy)) {
        trace.failure("[insTlsChannelTryCreate()] the server name is invalid");
        return nullptr;
    }
    const Ref tcp = inTcpChannelTryCreate(inStack, qosStack, mapStack, filter, optionalLocalPort, remoteAddress,
                                          ins::tcpFlagsForTls(tcpFlags), trace.anchor());
    if (!tcp) {
        trace.failure("[insTlsChannelTryCreate()] inTcpChannelTryCreate(): null");
        return nullptr;
    }
    SSL_set_connect_state(session->ssl.get());
    // A client passes no PendingHandshakes; only tryServe() hands on the one it was given.
    return pb::make<InsTlsChannel>(std::move(trace), std::move(*session), tcp, nullptr);
}

void insTlsChannelTraceCompleteAnchor(InsTlsChannel* channel, TrAnchor* anchor) {
    connectionOf(channel).trace().complete(anchor);
}

int64_t insTlsChannelTcpFlags(InsTlsChannel* channel) {
    return inTcpChannelFlags(connectionOf(channel).tcp());
}

bool insTlsChannelActive(InsTlsChannel* channel) {
    return pbSignalAsserted(connectionOf(channel).active());
}

void insTlsChannelActiveAddSignalable(InsTlsChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(connectionOf(channel).active(), signalable);
}

void insTlsChannelActiveDelSignalable(InsTlsChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(connectionOf(channel).active(), signalable);
}

bool insTlsChannelEnd(InsTlsChannel* channel) {
    return pbSignalAsserted(connectionOf(channel).end());
}

void insTlsChannelEndAddSignalable(InsTlsChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(connectionOf(channel).end(), signalable);
}

void insTlsChannelEndDelSignalable(InsTlsChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(connectionOf(channel).end(), signalable);
}

bool insTlsChannelError(InsTlsChannel* channel) {
    return pbSignalAsserted(connectionOf(channel).error());
}

int64_t ins___TlsChannelSend(InsTlsChannel* channel, PbBuffer* buffer, int64_t byteOffset, int64_t byteCount,
                             bool /*suppressPayloadTrace*/) {
    ins::Connection& connection = connectionOf(channel);
    PB_ASSERT(buffer);
    // Subtracting the offset, rather than adding it to the count, keeps huge values from
    // overflowing. With 10 bytes and an offset of 4, up to 6 may be sent; an offset of 12 leaves
    // -2, which even a count of 0 exceeds.
    PB_ASSERT_AS(byteOffset >= 0 && byteCount >= 0 && byteCount <= pbBufferLength(buffer) - byteOffset,
                 "byteOffset >= 0 && byteCount >= 0 && byteCount <= pbBufferLength( buffer ) - byteOffset");
    if (byteCount == 0) {
        return 0;
    }
    return connection.send(pb::bytes(buffer).subspan(static_cast<size_t>(byteOffset), static_cast<size_t>(byteCount)));
}

void insTlsChannelSendAddAlertable(InsTlsChannel* channel, PbAlertable* alertable) {
    pbAlertAddAlertable(connectionOf(channel).sendable(), alertable);
}

void insTlsChannelSendDelAlertable(InsTlsChannel* channel, PbAlertable* alertable) {
    pbAlertDelAlertable(connectionOf(channel).sendable(), alertable);
}

// Delivers at most one record's worth of bytes per call, and 0 if the connection gives none. Bytes
// already in the buffer stay in front of the new ones. Afterwards *buffer may be a different
// object from the one passed in.
int64_t insTlsChannelReceive(InsTlsChannel* channel, PbBuffer** buffer, int64_t optionalMaxByteCount) {
    ins::Connection& connection = connectionOf(channel);
    PB_ASSERT(buffer && *buffer);
    PB_ASSERT(optionalMaxByteCount >= -1);
    // Here -1 stands for no limit of the caller's own: -1 and 100000 both become 16384, while 500
    // stays 500.
    const int64_t wanted =
        optionalMaxByteCount == -1 ? maxRecordLength : std::min(optionalMaxByteCount, maxRecordLength);
    if (wanted == 0) {
        return 0;
    }
    // Owned here until release(), so the memory is freed when nothing is received. It has room for
    // the wanted bytes, of which only the first `count` become the buffer's content.
    std::unique_ptr<uint8_t, pb::FreeWith<pbMemFree>> record(static_cast<uint8_t*>(pbMemAlloc(wanted)));
    const int64_t count = connection.receive({record.get(), static_cast<size_t>(wanted)});
    if (count == 0) {
        return 0;
    }
    // An empty buffer takes the record's memory over, which spares a copy of each record.
    Ref received = pbBufferCreateFromBytesUse(record.release(), count);
    if (pbBufferLength(*buffer) == 0) {
        pb::assign(buffer, std::move(received));
    } else {
        pbBufferAppend(buffer, received);
    }
    return count;
}

int64_t ins___TlsChannelHandshakeBytesRead(InsTlsChannel* channel) {
    return connectionOf(channel).bytesRead();
}

int64_t ins___TlsChannelHandshakeWorker(InsTlsChannel* channel) {
    return connectionOf(channel).handshakeWorker();
}

void insTlsChannelReceiveAddAlertable(InsTlsChannel* channel, PbAlertable* alertable) {
    pbAlertAddAlertable(connectionOf(channel).receivable(), alertable);
}

void insTlsChannelReceiveDelAlertable(InsTlsChannel* channel, PbAlertable* alertable) {
    pbAlertDelAlertable(connectionOf(channel).receivable(), alertable);
}
