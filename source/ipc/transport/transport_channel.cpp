#include "transport/transport_channel.hpp"

#include "transport/transport_channel_imp.hpp"

using Imp = ipc::TransportChannelImp;

struct IpcTransportChannel : pb::Object<IpcTransportChannel> {
    const Ref<Imp> imp;

    IpcTransportChannel(ipc::Connection connection, int64_t maxFrameSize, Imp::Reading reading, TrAnchor* anchor)
        : imp(pb::make<Imp>(std::move(connection), maxFrameSize, reading, anchor)) {
        imp->start();
    }
    ~IpcTransportChannel() { imp->halt(); }
};
PB_DEFINE_CLASS(IpcTransportChannel, ipcTransportChannel, IPC_TRANSPORT_CHANNEL);

namespace {

Imp& impOf(IpcTransportChannel* channel) {
    PB_ASSERT(channel);
    return *channel->imp;
}

}  // namespace

PB_NEW(IpcTransportChannel) ipcTransportChannelCreateWithTcpChannel(InTcpChannel* tcpChannel, int64_t maxFrameSize,
                                                                    TrAnchor* anchor) {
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
    Imp& imp = impOf(channel);
    return imp.isAsserted(imp.active);
}

void ipcTransportChannelActiveAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).active, signalable);
}

void ipcTransportChannelActiveDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).active, signalable);
}

bool ipcTransportChannelEnd(IpcTransportChannel* channel) {
    Imp& imp = impOf(channel);
    return imp.isAsserted(imp.end);
}

void ipcTransportChannelEndAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).end, signalable);
}

void ipcTransportChannelEndDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).end, signalable);
}

bool ipcTransportChannelError(IpcTransportChannel* channel) {
    Imp& imp = impOf(channel);
    return imp.isAsserted(imp.error);
}

void ipcTransportChannelErrorAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(channel).error, signalable);
}

void ipcTransportChannelErrorDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(channel).error, signalable);
}

PB_NEW(PbBuffer) ipcTransportChannelReceive(IpcTransportChannel* channel) {
    return impOf(channel).receive();
}

void ipcTransportChannelReceiveAddAlertable(IpcTransportChannel* channel, PbAlertable* alertable) {
    pbAlertAddAlertable(impOf(channel).receivable, alertable);
}

void ipcTransportChannelReceiveDelAlertable(IpcTransportChannel* channel, PbAlertable* alertable) {
    pbAlertDelAlertable(impOf(channel).receivable, alertable);
}

void ipcTransportChannelSend(IpcTransportChannel* channel, PbBuffer* message, bool /*suppressTrace*/) {
    impOf(channel).send(message);
}

Ref<IpcTransportChannel> ipc::createPulledChannel(Connection connection, int64_t maxFrameSize, TrAnchor* anchor) {
    return pb::make<IpcTransportChannel>(std::move(connection), maxFrameSize, Imp::Reading::whenPulled, anchor);
}

void ipc::enqueue(IpcTransportChannel* channel, const EncodedMessage& message) {
    impOf(channel).enqueue(message);
}

void ipc::flush(IpcTransportChannel* channel) {
    impOf(channel).flush();
}

Ref<PbBuffer> ipc::pull(IpcTransportChannel* channel, PbAlertable* alertable) {
    return impOf(channel).pull(alertable);
}

bool ipc::congested(IpcTransportChannel* channel, PbAlertable* alertable) {
    return impOf(channel).congested(alertable);
}
