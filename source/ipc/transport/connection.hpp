/*
 * Lets its users read, write and watch a connection without knowing whether it runs over TLS. Each
 * constructor sets one of two references, and the operations pick their channel by whether the TCP
 * one is set. Those whose library functions match go through either; receive and send differ in
 * their arguments and branch by themselves.
 */
#pragma once

#include <in/in_tcp_channel.h>
#include <ins/ins_tls_channel.h>
#include <pb/pb_buffer.h>
#include <pb/cxx/buffer.hpp>

#include <algorithm>
#include <span>

namespace ipc {

/// A TCP channel or a TLS channel, behind the operations that they share.
class Connection {
public:
    // With null here, later calls would take the TLS branch, and find null there too.
    explicit Connection(InTcpChannel* tcp) : tcp_(tcp) { PB_ASSERT(tcp); }
    explicit Connection(InsTlsChannel* tls) : tls_(tls) { PB_ASSERT(tls); }

    bool isTcp() const { return tcp_ != nullptr; }
    int64_t tcpFlags() const { return either(inTcpChannelFlags, insTlsChannelTcpFlags); }
    void complete(TrAnchor* anchor) const {
        either(inTcpChannelTraceCompleteAnchor, insTlsChannelTraceCompleteAnchor, anchor);
    }

    bool active() const { return either(inTcpChannelActive, insTlsChannelActive); }
    bool end() const { return either(inTcpChannelEnd, insTlsChannelEnd); }
    bool error() const { return either(inTcpChannelError, insTlsChannelError); }

    /// Both give the number of bytes, which is 0 when they would block.
    int64_t receive(std::span<uint8_t> room) const {
        if (tcp_) {
            return inTcpChannelReceiveBytes(tcp_, room.data(), std::ssize(room));
        }
        // The TLS channel appends to a buffer only.
        Ref received = pbBufferCreate();
        // The buffer is new for each read, so it holds only these bytes; the limit is the size of
        // the room, so that the copy fits.
        const int64_t count = insTlsChannelReceive(tls_, received.slot(), std::ssize(room));
        std::ranges::copy(pb::bytes(received), room.begin());
        return count;
    }
    // The offset lets a caller go on after a partial send: of 1000 bytes with an offset of 600,
    // 400 are offered. It must not pass the buffer's length, or the count turns negative.
    int64_t send(PbBuffer* buffer, int64_t offset) const {
        const int64_t count = pbBufferLength(buffer) - offset;
        return tcp_ ? in___TcpChannelSendBytes(tcp_, pbBufferBacking(buffer) + offset, count, true)
                    : ins___TlsChannelSend(tls_, buffer, offset, count, true);
    }

    void awaitActive(PbSignalable* signalable) const {
        either(inTcpChannelActiveAddSignalable, insTlsChannelActiveAddSignalable, signalable);
    }
    void awaitEnd(PbSignalable* signalable) const {
        either(inTcpChannelEndAddSignalable, insTlsChannelEndAddSignalable, signalable);
    }
    void awaitReceivable(PbAlertable* alertable) const {
        either(inTcpChannelReceiveAddAlertable, insTlsChannelReceiveAddAlertable, alertable);
    }
    void awaitSendable(PbAlertable* alertable) const {
        either(inTcpChannelSendAddAlertable, insTlsChannelSendAddAlertable, alertable);
    }

private:
    // The TCP function fixes the result type. Args are deduced apart from Parameters, so an
    // argument need only convert to the declared type.
    template <class Result, class ForTls, class... Parameters, class... Args>
    Result either(Result (*forTcp)(InTcpChannel*, Parameters...), ForTls forTls, Args... args) const {
        return tcp_ ? forTcp(tcp_, args...) : forTls(tls_, args...);
    }

    Ref<InTcpChannel> tcp_;
    Ref<InsTlsChannel> tls_;
};

}  // namespace ipc
