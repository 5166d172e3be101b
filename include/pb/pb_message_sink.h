/// Where a tool writes its results and its complaints. Errors are remembered, and freeing flushes, as with a byte
/// sink (see pb_byte_sink.h).
#pragma once

#include <pb/pb_message.h>

PB_DECLARE_CLASS(PB_API, PbMessageSink, pbMessageSink);

typedef bool (*PbMessageSinkWriteFunc)(PbObj* closure, PbMessage* msg);
typedef bool (*PbMessageSinkFlushFunc)(PbObj* closure);

/// The closure may be null; the sink keeps it.
PB_API PB_NEW(PbMessageSink) pb___MessageSinkCreate(PbMessageSinkWriteFunc writeFunc, PbMessageSinkFlushFunc flushFunc,
                                                    PbObj* closure);

/// Whether writing or flushing has failed, which says nothing of the messages' levels.
PB_API bool pbMessageSinkError(PbMessageSink* ms);
/// The highest level of all messages offered, written or not; at least PB_MESSAGE_LEVEL_NORMAL.
PB_API int64_t pbMessageSinkLevel(PbMessageSink* ms);
PB_API int64_t pbMessageSinkMessagesWritten(PbMessageSink* ms);

PB_API bool pbMessageSinkWriteMessage(PbMessageSink* ms, PbMessage* msg);
/// Offers every message of the vector, even after a failure.
PB_API bool pbMessageSinkWriteMessages(PbMessageSink* ms, PbVector* vec);

/// The location may be null. The length -1 means up to the NUL.
PB_API bool pbMessageSinkWrite(PbMessageSink* ms, int64_t lvl, PbLocation* loc, PbString* text);
PB_API bool pbMessageSinkWriteCstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const char* cstr, int64_t length);
PB_API bool pbMessageSinkWriteWcstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const wchar_t* wcstr,
                                    int64_t length);
PB_API bool pbMessageSinkWriteFormat(PbMessageSink* ms, int64_t lvl, PbLocation* loc, PbString* format, ...);
PB_API bool pbMessageSinkWriteFormatCstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const char* format,
                                         int64_t length, ...);
PB_API bool pbMessageSinkWriteFormatWcstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const wchar_t* format,
                                          int64_t length, ...);

PB_API bool pbMessageSinkFlush(PbMessageSink* ms);
