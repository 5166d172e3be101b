// The main function of every test program: it runs the tests with the runtime started and TESTED_MODULE loaded, and
// fails if an object outlives them.

#include <pb/pb_module.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/runtime.hpp"

int main(int argc, char** argv) {
    test::requireSandbox();
    testing::InitGoogleTest(&argc, argv);
    // A forked child would have none of the runtime's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    test::startRuntime(test::defaultRuntimeFlags(), TESTED_MODULE);
    const int result = RUN_ALL_TESTS();
    pbRuntimeShutdown();

    if (pbModule()->sorts != 0) {
        std::fputs("Objects are still alive. Set VORNIXAD_TRACE_LEAKS=1 to see them.\n", stderr);
        return 1;
    }
    return result;
}
