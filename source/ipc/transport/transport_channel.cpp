/*
 * Puts two interfaces on one implementation: the public C functions, and those by which sessions
 * drive a channel from their own process. Apart from creation, the functions only forward to the
 * object behind the handle, which does its own locking. The reading mode fixed at creation sets
 * the two uses apart: a channel that reads ahead announces messages through its alert, while a
 * pulled one reads when its owner asks.
 */
#include "transport/transport_channel.hpp"

#include "base/handle.hpp"
#include "transport/transport_channel_imp.hpp"

using Imp = ipc::TransportChannelImp;

struct IpcTransportChannel : ipc::Handle<IpcTransportChannel, Imp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcTransportChannel, ipcTransportChannel, IPC_TRANSPORT_CHANNEL);

PB_NEW(IpcTransportChannel) ipcTransportChannelCreateWithTcpChannel(InTcpChannel* tcpChannel, int64_t maxFrameSize,
                                                                    TrAnchor* anchor) {
    // The channel's process reads until 1 MiB of messages is untaken, then pauses until receive
    // brings the backlog below that.
    return pb::make<IpcTransportChannel>(ipc::Connection(tcpChannel), maxFrameSize, Imp::Reading::ahead, anchor);
}

PB_NEW(IpcTransportChannel) ipcTransportChannelCreateWithTlsChannel(InsTlsChannel* tlsChannel, int64_t maxFrameSize,
                                                                    TrAnchor* anchor) {
    return pb::make<IpcTransportChannel>(ipc::Connection(tlsChannel), maxFrameSize, Imp::Reading::ahead, anchor);
}

void ipcTransportChannelTraceCompleteAnchor(IpcTransportChannel* channel, TrAnchor* anchor) {
    impOf(channel).trace.complete(anchor);
}

bool ipcTransportChannelActive(IpcTransportChannel* channel) {
    // This stays true after the end, and never becomes true if the connection ends before the
    // channel has seen it active.
    return pbSignalAsserted(impOf(channel).active);
}

void ipcTransportChannelActiveAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).active, signalable);
}

void ipcTransportChannelActiveDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).active, signalable);
}

bool ipcTransportChannelEnd(IpcTransportChannel* channel) {
    return impOf(channel).outcome.ended();
}

void ipcTransportChannelEndAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).outcome.end, signalable);
}

void ipcTransportChannelEndDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).outcome.end, signalable);
}

bool ipcTransportChannelError(IpcTransportChannel* channel) {
    // Besides an error of the connection, a frame that cannot be decoded counts as failure, and so
    // does one that arrives too slowly while others wait for its room.
    return impOf(channel).outcome.failed();
}

void ipcTransportChannelErrorAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).outcome.error, signalable);
}

void ipcTransportChannelErrorDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).outcome.error, signalable);
}

PB_NEW(PbBuffer) ipcTransportChannelReceive(IpcTransportChannel* channel) {
    return impOf(channel).receive();
}

void ipcTransportChannelReceiveAddAlertable(IpcTransportChannel* channel, PbAlertable* alertable) {
    // The alert is set while messages are left unread, and unset by the receive that takes the
    // last one.
    pbAlertAddAlertable(impOf(channel).receivable, alertable);
}

void ipcTransportChannelReceiveDelAlertable(IpcTransportChannel* channel, PbAlertable* alertable) {
    pbAlertDelAlertable(impOf(channel).receivable, alertable);
}

void ipcTransportChannelSend(IpcTransportChannel* channel, PbBuffer* message, bool /*suppressTrace*/) {
    // The message is only queued here, and the channel's process is scheduled to write it.
    impOf(channel).send(message);
}

Ref<IpcTransportChannel> ipc::createPulledChannel(Connection connection, int64_t maxFrameSize, TrAnchor* anchor) {
    return pb::make<IpcTransportChannel>(std::move(connection), maxFrameSize, Imp::Reading::whenPulled, anchor);
}

int64_t ipc::enqueue(IpcTransportChannel* channel, const EncodedMessage& message) {
    // Unlike a public send, this does not wake the channel's process, so a flush or pull must
    // follow.
    return impOf(channel).enqueue(message);
}

void ipc::flush(IpcTransportChannel* channel) {
    impOf(channel).flush();
}

int64_t ipc::sentBytes(IpcTransportChannel* channel) {
    return impOf(channel).sentBytes();
}

Ref<PbBuffer> ipc::pull(IpcTransportChannel* channel, PbAlertable* alertable) {
    return impOf(channel).pull(alertable);
}

bool ipc::congested(IpcTransportChannel* channel, PbAlertable* alertable) {
    // A backlog of 17 MiB is congested in any case, one of 1 MiB only while all channels together
    // are past their common bound.
    return impOf(channel).congested(alertable);
}

bool ipc::congestedUntilDrained(IpcTransportChannel* channel, PbSignalable* signalable) {
    // The signal waits for more than the end of congestion: the backlog must fall to 8 MiB, or to
    // 128 KiB while the common bound is passed.
    return impOf(channel).congestedUntilDrained(signalable);
}
