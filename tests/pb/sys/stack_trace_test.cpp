/*
 * Checks which frames a stack trace holds for a given number to skip and a greatest length, and
 * that reading past its end aborts.
 */
#include <pb/pb_stack_trace.h>

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <sstream>

#include "support/abort.hpp"

namespace {

// With a caller given, also stores the address this function returns to. Skipping one frame, its
// own, must make the trace start at that address.
std::vector<std::string> capture(int64_t skip, int64_t maxLength, void** caller = nullptr) {
    if (caller) {
        *caller = __builtin_return_address(0);
    }
    const Ref trace = pbStackTraceCreate(skip, maxLength);
    std::vector<std::string> frames;
    for (PbString* frame : pb::elements<PbString>(pbStackTraceVector(trace))) {
        frames.push_back(pb::utf8(frame));
    }
    return frames;
}

TEST(StackTrace, FramesAreCountedFromTheCaller) {
    void* caller = nullptr;
    const std::vector frames = capture(1, 1, &caller);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].ends_with((std::ostringstream() << '[' << caller << ']').str())) << frames[0];

    // Both calls come from the same depth, so skipping two must cost exactly two frames; -1 sets
    // no limit.
    EXPECT_EQ(capture(0, -1).size(), capture(2, PB_INT_MAX).size() + 2);
    EXPECT_TRUE(capture(0, 0).empty());
    EXPECT_TRUE(capture(PB_INT_MAX, -1).empty());
}

TEST(StackTrace, IndexBeyondTheEndAborts) {
    const Ref trace = pbStackTraceCreate(0, 1);
    EXPECT_ABORT(Ref frame = pbStackTraceAt(trace, 1), "idx < ");
}

}  // namespace
