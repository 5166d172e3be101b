/*
 * Captures the calling thread's stack as an array of symbol strings and hands them out singly, as
 * a vector or in print. Creation does all the capturing; the other functions only read the
 * finished array, whose length is kept beside it.
 */
#include <pb/pb_stack_trace.h>

#include <pb/pb_runtime_print.h>
#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "sys/call_stack.hpp"

struct PbStackTrace : pb::Object<PbStackTrace> {
    // backtrace_symbols puts the pointers and their texts into one malloc block, so a single free
    // releases everything.
    std::unique_ptr<char*[], pb::FreeWith<std::free>> symbols;
    int64_t symbolsLength = 0;
};
PB_DEFINE_CLASS(PbStackTrace, pbStackTrace, PB_STACK_TRACE);

PB_NEW(PbStackTrace) pbStackTraceCreate(int64_t skip, int64_t maxLength) {
    PB_ASSERT(skip >= 0);
    PB_ASSERT(maxLength >= -1);
    Ref trace = pb::make<PbStackTrace>();
    if (maxLength == 0) {
        return trace;
    }

    const pb::CallStack stack;
    const auto frames = stack.frames();
    // How many frames lie above the caller's depends on inlining and on the sanitizers, so look for it.
    const auto caller = std::find(frames.begin(), frames.end(), __builtin_return_address(0));
    // If the caller's frame is not found, this is zero or less and the trace stays empty. With 10
    // frames, the caller at index 2 and a skip of 1, 7 remain.
    const int64_t available = (frames.end() - caller) - skip;
    if (available > 0) {
        trace->symbolsLength = maxLength == -1 ? available : std::min(available, maxLength);
        trace->symbols.reset(backtrace_symbols(&caller[skip], static_cast<int>(trace->symbolsLength)));
        PB_ASSERT(trace->symbols);
    }
    return trace;
}

int64_t pbStackTraceLength(PbStackTrace* st) {
    PB_ASSERT(st);
    return st->symbolsLength;
}

PB_NEW(PbString) pbStackTraceAt(PbStackTrace* st, int64_t idx) {
    PB_ASSERT(st);
    PB_ASSERT(idx >= 0);
    PB_ASSERT(idx < st->symbolsLength);
    return pb::string(st->symbols[idx]);
}

PB_NEW(PbVector) pbStackTraceVector(PbStackTrace* st) {
    Ref frames = pbVectorCreate();
    // The length call also checks st for null before symbols is read.
    for (int64_t idx = 0; idx < pbStackTraceLength(st); ++idx) {
        pbVectorAppendObj(frames.slot(), pb::string(st->symbols[idx]).obj());
    }
    return frames;
}

void pbStackTracePrint(PbStackTrace* st) {
    for (int64_t idx = 0; idx < pbStackTraceLength(st); ++idx) {
        pb___RuntimePrintCstr(st->symbols[idx], -1);
    }
}
