/*
 * Checks the runtime's print functions by starting it with a print function that records each line
 * as it arrives. The single-threaded tests compare the recorded lines with what was printed, and
 * the last one has two threads print at once.
 */
#include <pb/pb_runtime_print.h>

#include <pb/cxx/message.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/runtime.hpp"

namespace {

/// Runs the runtime with a print function that collects the lines, without a lock of its own.
class RuntimePrint : public testing::Test {
protected:
    // The member restoreAfterwards is constructed before this body runs, so its runtime is shut
    // down here and replaced. The lines are static, because a plain function pointer carries no
    // object, and must be cleared for each test.
    RuntimePrint() {
        lines.clear();
        pbRuntimeShutdown();
        pbRuntimeStartup(0, -1, collect, nullptr, nullptr, nullptr);
    }

    static void collect(const PbChar* chars, int64_t length) { lines.emplace_back(chars, length); }

    static inline std::vector<std::u32string> lines;
    const test::RestartedRuntime restoreAfterwards{0};
};

TEST_F(RuntimePrint, EachFormGivesWholeLines) {
    pb___RuntimePrintCstr("", 0);
    // A length cuts the text, here to "wid", while -1 takes all of it. An empty text still gives a
    // line.
    pb___RuntimePrintWcstr(L"wide", 3);
    pb___RuntimePrintFormat(pb::string("%i%%"), int64_t{1});
    pb___RuntimePrintFormatWcstr(L"%lc", -1, "grüß");
    pb___RuntimePrintLines(Ref(pbStringSplitChar(pb::string("a b"), U' ', -1)));
    EXPECT_TRUE(pbLineSinkWriteCstr(Ref(pb___RuntimePrintLineSinkCreate()), "line", -1));
    pb::warn(Ref(pb___RuntimePrintMessageSinkCreate()), "message");
    EXPECT_EQ(lines,
              (std::vector<std::u32string>{U"", U"wid", U"1%", U"grüß", U"a", U"b", U"line", U"warning: message"}));
}

TEST_F(RuntimePrint, StackTraceStartsAtTheCaller) {
    pb___RuntimePrintStackTrace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().find(U"libvornixad-pb"), std::u32string::npos);
}

TEST_F(RuntimePrint, ThreadsTakeTurns) {
    constexpr int linesEach = 2000;
    const auto printMany = [] {
        for (int count = 0; count < linesEach; ++count) {
            // Each line allocates when it is recorded, so overlapping calls would damage the
            // vector or lose lines.
            pb___RuntimePrintCstr("a line that is too long to be stored in place", -1);
        }
    };
    std::thread other(printMany);
    printMany();
    other.join();
    EXPECT_EQ(lines.size(), 2 * linesEach);
}

}  // namespace
