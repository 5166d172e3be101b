/// Ending the process on a broken precondition. The checks are active in every build type.
#pragma once

#include <pb/pb_api.h>

/// Writes the abort report to standard error and to the abort directory, then raises SIGABRT. Each text may be null.
/// Callable at any time and from any thread.
PB_API __attribute__((noreturn, cold)) void pb___Abort(const char* message, const char* file, int line,
                                                       const char* expression);

/// Aborts unless the condition holds; the report carries the message (or null) and the given expression text.
#define PB_ASSERT_WITH_MESSAGE(condition, message, expression) \
    (__builtin_expect(!!(condition), 1) ? (void)0 : pb___Abort(message, __FILE__, __LINE__, expression))

#define PB_ASSERT_AS(condition, expression) PB_ASSERT_WITH_MESSAGE(condition, NULL, expression)
#define PB_ASSERT(condition) PB_ASSERT_AS(condition, #condition)
#define PB_ABORT(message) pb___Abort(message, __FILE__, __LINE__, NULL)
