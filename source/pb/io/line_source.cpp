/*
 * Hands out lines from a read callback, one at a time or gathered in a vector. The callback
 * reports failure by its result and the end of the data by leaving the line null; both set the end
 * flag, after which the callback is not called again.
 */
#include <pb/pb_line_source.h>

#include <pb/pb_int.h>
#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>

struct PbLineSource : pb::Object<PbLineSource> {
    PbLineSourceReadFunc readFunc;
    Ref<PbObj> closure;
    bool end = false;
    bool error = false;
    int64_t linesRead = 0;
};
PB_DEFINE_CLASS(PbLineSource, pbLineSource, PB_LINE_SOURCE);

PB_NEW(PbLineSource) pb___LineSourceCreate(PbLineSourceReadFunc readFunc, PbObj* closure) {
    PB_ASSERT(readFunc);
    return pb::make<PbLineSource>(readFunc, closure);
}

bool pbLineSourceEnd(PbLineSource* ls) {
    PB_ASSERT(ls);
    return ls->end;
}

bool pbLineSourceError(PbLineSource* ls) {
    PB_ASSERT(ls);
    return ls->error;
}

int64_t pbLineSourceLinesRead(PbLineSource* ls) {
    PB_ASSERT(ls);
    return ls->linesRead;
}

PB_NEW(PbString) pbLineSourceRead(PbLineSource* ls) {
    PB_ASSERT(ls);
    if (ls->end) {
        return nullptr;
    }
    Ref<PbString> line;
    // Reached only while `end` is false, so an error once set is not overwritten by a later call.
    ls->error = !ls->readFunc(ls->closure, line.slot());
    ls->end = ls->error || !line;
    if (line) {
        ls->linesRead = pbIntAddSaturating(ls->linesRead, 1);
    }
    return line;
}

PB_NEW(PbVector) pbLineSourceReadLines(PbLineSource* ls, int64_t maxLineCount) {
    PB_ASSERT(ls);
    PB_ASSERT(maxLineCount >= -1);
    Ref lines = pbVectorCreate();
    // A length is never -1, so -1 reads to the end, while 0 reads nothing.
    while (!ls->end && pbVectorLength(lines) != maxLineCount) {
        // The call that finds the end gives null, which isn't appended; the loop then stops on
        // `end`.
        if (const Ref line = pbLineSourceRead(ls)) {
            pbVectorAppendString(lines.slot(), line);
        }
    }
    return lines;
}
