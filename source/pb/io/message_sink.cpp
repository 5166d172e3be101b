/*
 * Delivers messages to a pair of write and flush callbacks while tracking the highest level seen
 * and the number of messages written. The write variants build on one another: C and wide strings
 * become a string, then level, location and text become a message. They all end in
 * pbMessageSinkWriteMessage, the one place that updates level and count.
 */
#include <pb/pb_message_sink.h>

#include <pb/pb_int.h>
#include <pb/pb_string.h>
#include <pb/cxx/vector.hpp>

#include "base/forms.hpp"
#include "io/sink.hpp"

struct PbMessageSink : pb::Object<PbMessageSink>, pb::Sink<PbMessage*> {
    using Sink::Sink;

    int64_t messagesWritten = 0;
    // Writes only take the maximum with this value, so the reported level never falls below it.
    int64_t level = PB_MESSAGE_LEVEL_NORMAL;
};
PB_DEFINE_CLASS(PbMessageSink, pbMessageSink, PB_MESSAGE_SINK);

PB_NEW(PbMessageSink) pb___MessageSinkCreate(PbMessageSinkWriteFunc writeFunc, PbMessageSinkFlushFunc flushFunc,
                                             PbObj* closure) {
    return pb::make<PbMessageSink>(writeFunc, flushFunc, closure);
}

bool pbMessageSinkError(PbMessageSink* ms) {
    PB_ASSERT(ms);
    return ms->error();
}

int64_t pbMessageSinkLevel(PbMessageSink* ms) {
    PB_ASSERT(ms);
    return ms->level;
}

int64_t pbMessageSinkMessagesWritten(PbMessageSink* ms) {
    PB_ASSERT(ms);
    return ms->messagesWritten;
}

bool pbMessageSinkWriteMessage(PbMessageSink* ms, PbMessage* msg) {
    PB_ASSERT(ms);
    // Raised before the write, so a message that fails to be written still counts towards the
    // level, though not towards messagesWritten.
    ms->level = pbIntMax(ms->level, pbMessageLevel(msg));
    if (!ms->write(msg)) {
        return false;
    }
    ms->messagesWritten = pbIntAddSaturating(ms->messagesWritten, 1);
    return true;
}

bool pbMessageSinkWriteMessages(PbMessageSink* ms, PbVector* vec) {
    PB_ASSERT(ms);
    bool allWritten = true;
    for (PbMessage* msg : pb::elements<PbMessage>(vec)) {
        // With &= the call is made even after a failure, so one failed message does not keep the
        // later ones from being tried.
        allWritten &= pbMessageSinkWriteMessage(ms, msg);
    }
    return allWritten;
}

bool pbMessageSinkWrite(PbMessageSink* ms, int64_t lvl, PbLocation* loc, PbString* text) {
    return pbMessageSinkWriteMessage(ms, Ref(pbMessageCreate(lvl, loc, text)));
}

bool pbMessageSinkWriteCstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const char* cstr, int64_t length) {
    return pbMessageSinkWrite(ms, lvl, loc, Ref(pbStringCreateFromCstr(cstr, length)));
}

bool pbMessageSinkWriteWcstr(PbMessageSink* ms, int64_t lvl, PbLocation* loc, const wchar_t* wcstr, int64_t length) {
    return pbMessageSinkWrite(ms, lvl, loc, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

PB_DEFINE_FORMAT_FORMS(
    pbMessageSinkWriteFormat,
    pbMessageSinkWriteFormatCstr,
    pbMessageSinkWriteFormatWcstr,
    bool,
    pbMessageSinkWrite,
    (PbMessageSink* ms, int64_t lvl, PbLocation* loc),
    (ms, lvl, loc, text));

bool pbMessageSinkFlush(PbMessageSink* ms) {
    PB_ASSERT(ms);
    return ms->flush();
}
