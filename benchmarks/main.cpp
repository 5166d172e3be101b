/*
 * Runs the registered benchmarks between the runtime's startup and shutdown; an unrecognized
 * argument exits with 2 before the runtime starts.
 */
#include <pb/pb_runtime.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    pbRuntimeStartup(PB_RUNTIME_FLAG_SERVER, -1, nullptr, "vornixad-bench", nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pbRuntimeShutdown();
}
