#include <pb/pb_boxed.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void objectCreateAndFree(benchmark::State& state) {
    // As in a running system, the sort has other objects. Its very first and last also count in the module.
    const Ref other = pbBoxedIntCreate(-1'000'000);
    for (auto _ : state) {
        Ref boxed = pbBoxedIntCreate(1'000'000);
        benchmark::DoNotOptimize(boxed.get());
    }
}
BENCHMARK(objectCreateAndFree);

void mallocAndFree(benchmark::State& state) {
    for (auto _ : state) {
        void* block = std::malloc(sizeof(PbObj) + sizeof(int64_t));
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(mallocAndFree);

}  // namespace
