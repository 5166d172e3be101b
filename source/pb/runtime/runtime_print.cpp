/*
 * Sends text to one print function that the whole process shares. The variants for C strings, wide
 * strings and formats build a string and pass it to pb___RuntimePrint, which hands its characters
 * to pb___RuntimePrintChars, where the lock is taken. The two sinks write through the same path,
 * so they hold no output state of their own.
 */
#include "runtime/runtime_print.hpp"

#include <pb/pb_line_sink.h>
#include <pb/pb_message_sink.h>
#include <pb/pb_stack_trace.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/vector.hpp>

namespace {

constinit pb::Lock printLock;
// Null until setPrintFunc is called, and until then output is dropped.
constinit PbRuntimePrintFunc printFunc = nullptr;

bool writeLine(PbObj*, PbString* line) {
    pb___RuntimePrint(line);
    return true;
}

bool writeMessage(PbObj*, PbMessage* message) {
    pb___RuntimePrint(Ref(pbMessageToString(message)));
    return true;
}

bool flush(PbObj*) {
    // Nothing is buffered here, so there is nothing to flush.
    return true;
}

}  // namespace

void pb::setPrintFunc(PbRuntimePrintFunc print) {
    printFunc = print;
}

void pb___RuntimePrintChars(const PbChar* chs, int64_t chsLength) {
    PB_ASSERT(chsLength >= 0);
    // A null pointer is accepted for an empty text only.
    PB_ASSERT(chs || chsLength == 0);
    if (printFunc) {
        // Held during the call, so that texts from several threads do not run into each other.
        const pb::LockGuard guard(&printLock);
        printFunc(chs, chsLength);
    }
}

void pb___RuntimePrint(PbString* line) {
    pb___RuntimePrintChars(pbStringBacking(line), pbStringLength(line));
}

void pb___RuntimePrintCstr(const char* text, int64_t length) {
    // The Ref takes over the new string and releases it once the line is printed.
    pb___RuntimePrint(Ref(pbStringCreateFromCstr(text, length)));
}

void pb___RuntimePrintWcstr(const wchar_t* text, int64_t length) {
    pb___RuntimePrint(Ref(pbStringCreateFromWcstr(text, length)));
}

void pb___RuntimePrintFormat(PbString* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    pb___RuntimePrintFormatArgList(format, arguments);
    // The callee has used up the list, so all that may follow here is va_end.
    va_end(arguments);
}

void pb___RuntimePrintFormatArgList(PbString* format, va_list arguments) {
    pb___RuntimePrint(Ref(pbStringCreateFromFormatArgList(format, arguments)));
}

void pb___RuntimePrintFormatCstr(const char* format, int64_t length, ...) {
    va_list arguments;
    va_start(arguments, length);
    pb___RuntimePrintFormatCstrArgList(format, length, arguments);
    va_end(arguments);
}

void pb___RuntimePrintFormatCstrArgList(const char* format, int64_t length, va_list arguments) {
    pb___RuntimePrint(Ref(pbStringCreateFromFormatCstrArgList(format, length, arguments)));
}

void pb___RuntimePrintFormatWcstr(const wchar_t* format, int64_t length, ...) {
    va_list arguments;
    va_start(arguments, length);
    pb___RuntimePrintFormatWcstrArgList(format, length, arguments);
    va_end(arguments);
}

void pb___RuntimePrintFormatWcstrArgList(const wchar_t* format, int64_t length, va_list arguments) {
    pb___RuntimePrint(Ref(pbStringCreateFromFormatWcstrArgList(format, length, arguments)));
}

void pb___RuntimePrintLines(PbVector* lines) {
    PB_ASSERT(lines);
    for (PbObj* line : pb::elements(lines)) {
        // The lock is taken anew for each line, so lines of other threads can come between.
        pb::print("%o", line);
    }
}

void pb___RuntimePrintStackTrace() {
    pbStackTracePrint(Ref(pbStackTraceCreate(1, -1)));
}

PB_NEW(PbLineSink) pb___RuntimePrintLineSinkCreate() {
    return pb___LineSinkCreate(writeLine, flush, nullptr);
}

PB_NEW(PbMessageSink) pb___RuntimePrintMessageSinkCreate() {
    return pb___MessageSinkCreate(writeMessage, flush, nullptr);
}
