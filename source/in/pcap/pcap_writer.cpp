#include <in/in_pcap_writer.h>

#include <pb/pb_int.h>
#include <pb/cxx/process.hpp>

#include <algorithm>

#include "base/getter.hpp"
#include "pcap/packet.hpp"

using in::pcap::ipHeaderSize;
using in::pcap::pack;

struct InPcapWriter : pb::Object<InPcapWriter> {
    const Ref<PbByteSink> sink;
    const int64_t timeSyncTimestamp;
    const Ref<PbTime> timeSyncTime;
    const int64_t timeOffset;  ///< From a timestamp to the milliseconds since 1970.
    const int64_t sizeLimit;

    const Ref<PbMonitor> monitor = pbMonitorCreate();
    const Ref<PbSignal> end = pbSignalCreate();
    const Ref<PbSignal> error = pbSignalCreate();
    int64_t recordedBytes = 0;

    void write(const uint8_t* bytes, int64_t byteCount) {
        pbByteSinkWriteBytes(sink, bytes, byteCount);
        recordedBytes = pbIntAddSaturating(recordedBytes, byteCount);
    }
};
PB_DEFINE_CLASS(InPcapWriter, inPcapWriter, IN_PCAP_WRITER);

namespace {

constexpr int64_t hopLimit = 255;
constexpr int64_t linkTypeRawIp = 101;

/// 0 if it does not fit into 64 bits.
int64_t timeOffset(int64_t timestamp, PbTime* time) {
    const Ref epoch = pbTimeTryCreateFromSystemTime(1970, 1, 1, 0, 0, 0);
    int64_t seconds = 0;
    const bool fits = pbTimeDeltaSeconds(epoch, time, &seconds) && PB_INT_MUL_OK(seconds, 1000) &&
                      PB_INT_SUB_OK(seconds * 1000, timestamp);
    return fits ? seconds * 1000 - timestamp : 0;
}

Ref<PbBuffer> fileHeader() {
    return pack({
        {32, 0xA1B2C3D4},
        {16, 2},  // major version
        {16, 4},  // minor version
        {64, 0},  // time zone and accuracy
        {32, in::pcap::maxPacketSize},
        {32, linkTypeRawIp},
    });
}

/// A time before 1970 or beyond 64 bits is recorded as 0.
Ref<PbBuffer> recordHeader(int64_t timestamp, int64_t offset, int64_t packetLength) {
    const int64_t time = PB_INT_ADD_OK(timestamp, offset) ? std::max<int64_t>(timestamp + offset, 0) : 0;
    return pack({{32, time / 1000}, {32, time % 1000 * 1000}, {32, packetLength}, {32, packetLength}});
}

Ref<PbBuffer> ipHeader(int64_t protocol, InAddress* source, InAddress* destination, int64_t packetLength) {
    Ref<PbBuffer> header;
    if (inAddressIsV4(source)) {
        header = pack({
            {16, 0x4500},  // version, header length and type of service
            {16, packetLength},
            {32, 0},  // identification and fragmentation
            {8, hopLimit},
            {8, protocol},
            {16, 0},  // checksum
        });
    } else {
        header = pack({
            {32, 0x60000000},  // version, traffic class and flow label
            {16, packetLength - ipHeaderSize(source)},
            {8, protocol},
            {8, hopLimit},
        });
    }
    for (InAddress* address : {source, destination}) {
        pbBufferAppendBytes(header.slot(), inAddressBacking(address), inAddressLength(address));
    }
    return header;
}

}  // namespace

PB_NEW(InPcapWriter) inPcapWriterCreate(PbByteSink* bs, int64_t timeSyncTimestamp, PbTime* timeSyncTime,
                                        int64_t optionalSizeLimit) {
    PB_ASSERT(bs);
    PB_ASSERT(timeSyncTimestamp >= 0);
    PB_ASSERT(timeSyncTime);
    PB_ASSERT(optionalSizeLimit >= -1);
    pbByteSinkWrite(bs, fileHeader());
    return pb::make<InPcapWriter>(bs, timeSyncTimestamp, timeSyncTime, timeOffset(timeSyncTimestamp, timeSyncTime),
                                  optionalSizeLimit);
}

IN_DEFINE_GETTER(InPcapWriter, inPcapWriterTimeSyncTimestamp, int64_t, timeSyncTimestamp);
IN_DEFINE_GETTER(InPcapWriter, inPcapWriterTimeSyncTime, PB_NEW(PbTime), timeSyncTime);
IN_DEFINE_GETTER(InPcapWriter, inPcapWriterSizeLimit, int64_t, sizeLimit);

bool inPcapWriterHasSizeLimit(InPcapWriter* ipw) {
    return inPcapWriterSizeLimit(ipw) != -1;
}

// The signals are read under the monitor, so that nobody sees the end of a failure without its error.

bool inPcapWriterEnd(InPcapWriter* ipw) {
    PB_ASSERT(ipw);
    const pb::MonitorGuard guard(ipw->monitor);
    return pbSignalAsserted(ipw->end);
}

void inPcapWriterEndAddSignalable(InPcapWriter* ipw, PbSignalable* signalable) {
    PB_ASSERT(ipw);
    pbSignalAddSignalable(ipw->end, signalable);
}

void inPcapWriterEndDelSignalable(InPcapWriter* ipw, PbSignalable* signalable) {
    PB_ASSERT(ipw);
    pbSignalDelSignalable(ipw->end, signalable);
}

bool inPcapWriterError(InPcapWriter* ipw) {
    PB_ASSERT(ipw);
    const pb::MonitorGuard guard(ipw->monitor);
    return pbSignalAsserted(ipw->error);
}

void inPcapWriterErrorAddSignalable(InPcapWriter* ipw, PbSignalable* signalable) {
    PB_ASSERT(ipw);
    pbSignalAddSignalable(ipw->error, signalable);
}

void inPcapWriterErrorDelSignalable(InPcapWriter* ipw, PbSignalable* signalable) {
    PB_ASSERT(ipw);
    pbSignalDelSignalable(ipw->error, signalable);
}

bool inPcapWriterWriteIp(InPcapWriter* ipw, int64_t timestamp, int64_t protocol, InAddress* sourceAddress,
                         InAddress* destinationAddress, const uint8_t* payload, int64_t payloadLength) {
    return in___PcapWriterWriteIp(ipw, timestamp, protocol, sourceAddress, destinationAddress, nullptr, 0, payload,
                                  payloadLength);
}

bool in___PcapWriterWriteIp(InPcapWriter* ipw, int64_t timestamp, int64_t protocol, InAddress* sourceAddress,
                            InAddress* destinationAddress, const uint8_t* header, int64_t headerLength,
                            const uint8_t* payload, int64_t payloadLength) {
    PB_ASSERT(ipw);
    PB_ASSERT(timestamp >= 0);
    PB_ASSERT(sourceAddress);
    PB_ASSERT(destinationAddress);
    PB_ASSERT_AS(inAddressVersion(sourceAddress) == inAddressVersion(destinationAddress),
                 "inAddressVersion( sourceAddress ) == inAddressVersion( destinationAddress )");
    PB_ASSERT(header || !headerLength);
    PB_ASSERT(headerLength >= 0);
    PB_ASSERT(payload || !payloadLength);
    PB_ASSERT(payloadLength >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(40, headerLength), "PB_INT_ADD_OK( 40, headerLength )");
    PB_ASSERT_AS(PB_INT_ADD_OK(40 + headerLength, payloadLength), "PB_INT_ADD_OK( 40 + headerLength, payloadLength )");

    const pb::MonitorGuard guard(ipw->monitor);
    if (pbSignalAsserted(ipw->end)) {
        return false;
    }
    const int64_t totalLength = ipHeaderSize(sourceAddress) + headerLength + payloadLength;
    PB_ASSERT(totalLength <= 65535);
    Ref front = recordHeader(timestamp, ipw->timeOffset, totalLength);
    pbBufferAppend(front.slot(), ipHeader(protocol, sourceAddress, destinationAddress, totalLength));
    ipw->write(pbBufferBacking(front), pbBufferLength(front));
    ipw->write(header, headerLength);
    ipw->write(payload, payloadLength);

    if (pbByteSinkError(ipw->sink)) {
        pbSignalAssert(ipw->end);
        pbSignalAssert(ipw->error);
    } else if (inPcapWriterHasSizeLimit(ipw) && ipw->recordedBytes >= ipw->sizeLimit) {
        pbSignalAssert(ipw->end);
    }
    return !pbSignalAsserted(ipw->end);
}
