#include "fuzz/fuzz.hpp"
#include "support/runtime.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    test::requireSandbox();
    // The fuzzer's own signal handlers save the input that crashed.
    test::startRuntime(PB_RUNTIME_FLAG_NO_EXCEPTION_HANDLERS, TESTED_MODULE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t count) {
    fuzz::run({reinterpret_cast<const char*>(bytes), count});
    return 0;
}

/// A failed check takes the fuzzer's handler off SIGABRT, so end with a signal that it still catches.
extern "C" __attribute__((visibility("default"))) void abort() {
    __builtin_trap();
}
