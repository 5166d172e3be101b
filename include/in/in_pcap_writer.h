/// Writes a capture file in the classic pcap format: big-endian, raw IP, with made-up IP headers whose checksums are 0.
/// Any thread may use it. The sink stays the caller's to flush.
#pragma once

#include <in/in_address.h>
#include <pb/pb_byte_sink.h>
#include <pb/pb_signalable.h>
#include <pb/pb_time.h>

PB_DECLARE_CLASS(IN_API, InPcapWriter, inPcapWriter);

/// Writes the file header. Timestamps are milliseconds on a clock of the caller's, which read `timeSyncTimestamp` at
/// `timeSyncTime`. The size limit, -1 for none, counts the bytes of the records; the one that reaches it is the last,
/// and is written whole.
IN_API PB_NEW(InPcapWriter) inPcapWriterCreate(PbByteSink* bs, int64_t timeSyncTimestamp, PbTime* timeSyncTime,
                                               int64_t optionalSizeLimit);

IN_API int64_t inPcapWriterTimeSyncTimestamp(InPcapWriter* ipw);
IN_API PB_NEW(PbTime) inPcapWriterTimeSyncTime(InPcapWriter* ipw);
IN_API int64_t inPcapWriterSizeLimit(InPcapWriter* ipw);
IN_API bool inPcapWriterHasSizeLimit(InPcapWriter* ipw);

/// The limit is reached or the sink has failed, and nothing is written any more.
IN_API bool inPcapWriterEnd(InPcapWriter* ipw);
IN_API void inPcapWriterEndAddSignalable(InPcapWriter* ipw, PbSignalable* signalable);
IN_API void inPcapWriterEndDelSignalable(InPcapWriter* ipw, PbSignalable* signalable);

/// The sink has failed; the last record may be incomplete.
IN_API bool inPcapWriterError(InPcapWriter* ipw);
IN_API void inPcapWriterErrorAddSignalable(InPcapWriter* ipw, PbSignalable* signalable);
IN_API void inPcapWriterErrorDelSignalable(InPcapWriter* ipw, PbSignalable* signalable);

/// Records one packet, of at most 65535 bytes with its IP header, between addresses of one version. False if the
/// writer has ended, be it with this record.
IN_API bool inPcapWriterWriteIp(InPcapWriter* ipw, int64_t timestamp, int64_t protocol, InAddress* sourceAddress,
                                InAddress* destinationAddress, const uint8_t* payload, int64_t payloadLength);
/// The same with a transport header before the payload.
IN_API bool in___PcapWriterWriteIp(InPcapWriter* ipw, int64_t timestamp, int64_t protocol, InAddress* sourceAddress,
                                   InAddress* destinationAddress, const uint8_t* header, int64_t headerLength,
                                   const uint8_t* payload, int64_t payloadLength);
