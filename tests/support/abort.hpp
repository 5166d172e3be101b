#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>

namespace test {

/// A pattern for an abort report whose message and expression start with these texts. An empty one matches any.
std::string abortReport(std::string_view message, std::string_view expression);

}  // namespace test

#define EXPECT_ABORT_WITH_MESSAGE(statement, message, expression) \
    EXPECT_EXIT(statement, testing::KilledBySignal(SIGABRT), test::abortReport(message, expression))

/// Expects the statement to end the process with a failed check of the expression.
#define EXPECT_ABORT(statement, expression) EXPECT_ABORT_WITH_MESSAGE(statement, "", expression)
