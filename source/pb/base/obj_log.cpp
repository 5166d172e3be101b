/*
 * Keeps a log of text lines on each object, as a linked list that hangs from the object itself.
 * Writers turn strings, vectors or call stacks into plain text first and then append the lines
 * under one lock. Readers copy the text under the same lock and make strings from the copy
 * afterwards.
 */
#include "base/obj_log.hpp"

#include <pb/pb_stack_trace.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <vector>

/// Plain text, not a string: a log must not keep objects alive, which a leak report would then list.
struct PbObjLogLine {
    std::u32string text;
    PbObjLogLine* next = nullptr;
};

namespace {

using Lines = std::vector<std::u32string>;

/// Guards every log. No object is made under it, since making one may write to a log.
constinit pb::Lock logLock;

void append(PbObj* thisObj, Lines lines) {
    PB_ASSERT(thisObj);
    // One acquisition covers the whole batch, so the lines of two threads do not mix.
    pb::LockGuard guard(&logLock);
    for (std::u32string& text : lines) {
        auto* line = new PbObjLogLine{std::move(text)};
        (thisObj->logLast ? thisObj->logLast->next : thisObj->logFirst) = line;
        thisObj->logLast = line;
    }
}

Lines linesOf(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    pb::LockGuard guard(&logLock);
    Lines lines;
    for (const PbObjLogLine* line = thisObj->logFirst; line; line = line->next) {
        lines.push_back(line->text);
    }
    return lines;
}

}  // namespace

// Takes no lock, since nobody else can reach the object. Nothing may append afterwards, because
// logLast is not reset and would point to a freed line.
void pb::freeLog(PbObj* object) {
    while (PbObjLogLine* line = object->logFirst) {
        object->logFirst = line->next;
        delete line;
    }
}

PB_NEW(PbVector) pb___ObjLog(PbObj* thisObj) {
    const Lines lines = linesOf(thisObj);
    if (lines.empty()) {
        return nullptr;
    }
    Ref log = pbVectorCreate();
    for (const std::u32string& line : lines) {
        pbVectorAppendObj(log.slot(), pb::string(line).obj());
    }
    return log;
}

void pb___ObjLogAppend(PbObj* thisObj, PbString* logMessage) {
    PB_ASSERT(logMessage);
    append(thisObj, {std::u32string(pb::chars(logMessage))});
}

void pb___ObjLogAppendVector(PbObj* thisObj, PbVector* logMessages) {
    PB_ASSERT(logMessages);
    Lines lines;
    for (PbObj* element : pb::elements(logMessages)) {
        // Runs the element's own conversion, which may create objects, so it has to happen before
        // the lock is taken.
        const Ref text = pbObjToString(element);
        lines.emplace_back(pb::chars(text));
    }
    append(thisObj, std::move(lines));
}

void pb___ObjLogAppendCallStack(PbObj* thisObj, int64_t skip, int64_t maxLength) {
    PB_ASSERT(skip >= 0);
    PB_ASSERT(skip < PB_INT_MAX);
    // The extra frame is this function's own, so a skip of 0 starts at the caller. The addition is
    // why PB_INT_MAX is refused.
    const Ref trace = pbStackTraceCreate(skip + 1, maxLength);
    Lines lines;
    for (int64_t index = 0; index < pbStackTraceLength(trace); ++index) {
        const Ref frame = pbStackTraceAt(trace, index);
        lines.emplace_back(pb::chars(frame));
    }
    // An empty line ends each stack and separates it from what is logged next.
    lines.emplace_back();
    append(thisObj, std::move(lines));
}
