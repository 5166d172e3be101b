/// Tracing. Every active object writes to a stream of its own, and anchors link a child's stream to its parent's.
/// Nothing is kept: while no recorder exists, a line costs one atomic load. C++ code uses <tr/cxx/stream.hpp>.
#pragma once

#include <pb/pb_obj.h>

#define TR_API PB_EXPORT

TR_API PbModule* trModule(void);

PB_DECLARE_CLASS(TR_API, TrStream, trStream);
PB_DECLARE_CLASS(TR_API, TrAnchor, trAnchor);
PB_DECLARE_CLASS(TR_API, TrRecorder, trRecorder);

/// How a stream relates to the one that it is anchored below.
enum {
    TR_ANCHOR_CHILD = 9,
    TR_ANCHOR_ENTRY = 10,
    TR_ANCHOR_BACKEND = 12,
    TR_ANCHOR_ANSWERS = 17,
    TR_ANCHOR_USES = 18,
    TR_ANCHOR_SERVES = 20,
};

/// The levels of traffic messages.
enum {
    TR_LEVEL_PAYLOAD = 0,
    TR_LEVEL_TRAFFIC = 1,
};

/// Whether it is worth copying traffic for `trStreamMessageCstr`.
TR_API bool trSystemAcceptsHighVolumeMessages(void);

TR_API PB_NEW(TrStream) trStreamCreateCstr(const char* name, int64_t nameLength);

TR_API void trStreamTextCstr(TrStream* stream, const char* text, int64_t textLength);
TR_API void trStreamTextFormatCstr(TrStream* stream, const char* format, int64_t formatLength, ...);

/// A line about traffic. Payloads carry passwords and keys, so of a payload (or null) only the size is recorded.
TR_API void trStreamMessageCstr(TrStream* stream, int64_t level, PbObj* payload, const char* text, int64_t textLength);
TR_API void trStreamMessageFormatCstr(TrStream* stream, int64_t level, PbObj* payload, const char* format,
                                      int64_t formatLength, ...);
TR_API void trStreamSetPayloadTypeCstr(TrStream* stream, const char* type, int64_t typeLength);

/// Values may be null. Of a store, entries whose address speaks of a password or a private key are left out.
TR_API void trStreamSetConfiguration(TrStream* stream, PbStore* configuration);
TR_API void trStreamSetPropertyCstrStore(TrStream* stream, const char* name, int64_t nameLength, PbStore* value);
TR_API void trStreamSetPropertyCstrString(TrStream* stream, const char* name, int64_t nameLength, PbString* value);
TR_API void trStreamSetPropertyCstrBool(TrStream* stream, const char* name, int64_t nameLength, bool value);
TR_API void trStreamSetPropertyCstrStringFormatCstr(TrStream* stream, const char* name, int64_t nameLength,
                                                    const char* format, int64_t formatLength, ...);

/// Marks the stream as showing a failure, or as having recovered.
TR_API void trStreamSetNotable(TrStream* stream);
TR_API void trStreamDelNotable(TrStream* stream);

TR_API PB_NEW(TrAnchor) trAnchorCreate(TrStream* parent, int64_t kind);
TR_API PB_NEW(TrAnchor) trAnchorCreateWithAnnotationCstr(TrStream* parent, int64_t kind, const char* annotation,
                                                         int64_t annotationLength);
/// Links the stream below the anchor's parent.
TR_API void trAnchorComplete(TrAnchor* anchor, TrStream* stream);

/// Called for one line at a time, on the thread that wrote it. It must not trace.
typedef void (*TrRecordFunc)(PbObj* closure, PbString* streamLabel, bool notable, PbString* text);

/// Receives every line until it is released. The closure may be null.
TR_API PB_NEW(TrRecorder) trRecorderCreate(TrRecordFunc record, PbObj* closure);
