/*
 * Takes whole lines as strings and passes them to a write callback, counting those that were
 * accepted. Text in other forms, such as parts of strings, C strings and formats, is first made
 * into a string and then goes through `pbLineSinkWrite`. Writing a vector repeats that call for
 * its elements, so the count and the checks sit in one place.
 */
#include <pb/pb_line_sink.h>

#include <pb/pb_int.h>
#include <pb/pb_string.h>
#include <pb/cxx/vector.hpp>

#include "base/forms.hpp"
#include "io/sink.hpp"

struct PbLineSink : pb::Object<PbLineSink>, pb::Sink<PbString*> {
    using Sink::Sink;

    // Counts successful writes only and stops at the largest `int64_t` value instead of
    // overflowing.
    int64_t linesWritten = 0;
};
PB_DEFINE_CLASS(PbLineSink, pbLineSink, PB_LINE_SINK);

PB_NEW(PbLineSink) pb___LineSinkCreate(PbLineSinkWriteFunc writeFunc, PbLineSinkFlushFunc flushFunc, PbObj* closure) {
    return pb::make<PbLineSink>(writeFunc, flushFunc, closure);
}

bool pbLineSinkError(PbLineSink* ls) {
    PB_ASSERT(ls);
    return ls->error();
}

int64_t pbLineSinkLinesWritten(PbLineSink* ls) {
    PB_ASSERT(ls);
    return ls->linesWritten;
}

bool pbLineSinkWrite(PbLineSink* ls, PbString* pbs) {
    PB_ASSERT(ls);
    PB_ASSERT(pbs);
    if (!ls->write(pbs)) {
        return false;
    }
    ls->linesWritten = pbIntAddSaturating(ls->linesWritten, 1);
    return true;
}

bool pbLineSinkWriteLeading(PbLineSink* ls, PbString* pbs, int64_t count) {
    // The temporary `Ref` holds the new string until the write has returned; the other variants
    // rely on the same pattern.
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromLeading(pbs, count)));
}

bool pbLineSinkWriteTrailing(PbLineSink* ls, PbString* pbs, int64_t count) {
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromTrailing(pbs, count)));
}

bool pbLineSinkWriteInner(PbLineSink* ls, PbString* pbs, int64_t offset, int64_t count) {
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromInner(pbs, offset, count)));
}

bool pbLineSinkWriteOuter(PbLineSink* ls, PbString* pbs, int64_t offset, int64_t count) {
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromOuter(pbs, offset, count)));
}

bool pbLineSinkWriteCstr(PbLineSink* ls, const char* cstr, int64_t length) {
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromCstr(cstr, length)));
}

bool pbLineSinkWriteWcstr(PbLineSink* ls, const wchar_t* wcstr, int64_t length) {
    return pbLineSinkWrite(ls, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

// `text` in the last argument list is the formatted string, passed to `pbLineSinkWrite` after the
// sink.
PB_DEFINE_FORMAT_FORMS(
    pbLineSinkWriteFormat,
    pbLineSinkWriteFormatCstr,
    pbLineSinkWriteFormatWcstr,
    bool,
    pbLineSinkWrite,
    (PbLineSink* ls),
    (ls, text));

bool pbLineSinkWriteLines(PbLineSink* ls, PbVector* vec) {
    for (PbString* line : pb::elements<PbString>(vec)) {
        // Lines before the failing one stay written and counted: if the third of five fails, two
        // have been added.
        if (!pbLineSinkWrite(ls, line)) {
            break;
        }
    }
    // Asking the sink rather than the loop means that an empty vector also gives false on a sink
    // that already has an error.
    return !pbLineSinkError(ls);
}

bool pbLineSinkWriteLinesLeading(PbLineSink* ls, PbVector* vec, int64_t count) {
    return pbLineSinkWriteLines(ls, Ref(pbVectorCreateFromLeading(vec, count)));
}

bool pbLineSinkWriteLinesTrailing(PbLineSink* ls, PbVector* vec, int64_t count) {
    return pbLineSinkWriteLines(ls, Ref(pbVectorCreateFromTrailing(vec, count)));
}

bool pbLineSinkWriteLinesInner(PbLineSink* ls, PbVector* vec, int64_t offset, int64_t count) {
    return pbLineSinkWriteLines(ls, Ref(pbVectorCreateFromInner(vec, offset, count)));
}

bool pbLineSinkWriteLinesOuter(PbLineSink* ls, PbVector* vec, int64_t offset, int64_t count) {
    return pbLineSinkWriteLines(ls, Ref(pbVectorCreateFromOuter(vec, offset, count)));
}

bool pbLineSinkFlush(PbLineSink* ls) {
    PB_ASSERT(ls);
    return ls->flush();
}
