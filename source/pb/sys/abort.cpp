#include <pb/pb_abort.h>

#include <cstdio>
#include <cstdlib>

void pb___Abort(const char* message, const char* file, int line, const char* expression) {
    std::fputs("\n  ABORT\n", stderr);
    if (message) {
        std::fprintf(stderr, "    Message   : %s\n", message);
    }
    if (file) {
        std::fprintf(stderr, "    File      : %s\n    Line      : %d\n", file, line);
    }
    if (expression) {
        std::fprintf(stderr, "    Expression: %s\n", expression);
    }
    std::abort();
}
