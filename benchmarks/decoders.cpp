/*
 * Times the decoding of JSON text and of encoded stores, with nlohmann/json parsing the same text
 * for comparison. Each benchmark builds its input ahead of its timed loop, so the figures cover
 * decoding and the release of the result, which is dropped in the same iteration. The results of
 * our own decoders are checked, so a failure is reported as an error.
 */
#include <pb/pb_json_decode.h>
#include <pb/pb_store.h>
#include <pb/pb_store_encoding.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

std::string smallObjects() {
    nlohmann::json array;
    for (int index = 0; index < 10'000; ++index) {
        // For index 7 the text has {"id":7,"load":0.25,"name":"host7","up":true}, because the
        // library sorts an object's keys.
        array.push_back({{"id", index}, {"name", "host" + std::to_string(index)}, {"up", true}, {"load", 0.25}});
    }
    return array.dump();
}

void jsonDecode(benchmark::State& state) {
    const Ref text = pb::buffer(smallObjects());
    for (auto _ : state) {
        if (!pbJsonDecodeResultIsSuccess(Ref(pbJsonDecode(text, nullptr)))) {
            state.SkipWithError("the text does not decode");
        }
    }
}
BENCHMARK(jsonDecode);

void nlohmannDecode(benchmark::State& state) {
    const std::string text = smallObjects();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(nlohmannDecode);

/// The argument is the number of entries; the result counts the time for one.
void storeDecode(benchmark::State& state, int64_t encoding) {
    const int64_t entries = state.range(0);
    Ref store = pbStoreCreate();
    for (int64_t index = 0; index < entries; ++index) {
        pbStoreSetValue(store.slot(), pb::format("key%07i", index), pb::format("value %i", index));
    }
    const Ref encoded = pbStoreEncodeHeaderless(store, encoding);
    // Gives up the source store before the timing starts, as the loop needs only the encoded form.
    store = nullptr;
    while (state.KeepRunningBatch(entries)) {
        if (!pbStoreDecodeResultIsSuccess(Ref(pbStoreDecodeHeaderless(encoded, nullptr, encoding)))) {
            state.SkipWithError("the store does not decode");
        }
    }
}
BENCHMARK_CAPTURE(storeDecode, binary, PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY)->Arg(1'000)->Arg(1'000'000);
BENCHMARK_CAPTURE(storeDecode, text, PB_STORE_ENCODING_HEADERLESS_STANDARD)->Arg(1'000)->Arg(1'000'000);

}  // namespace
