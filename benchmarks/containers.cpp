#include <pb/pb_boxed.h>
#include <pb/pb_vector.h>

#include <benchmark/benchmark.h>

#include <deque>

namespace {

/// A list as long as a large reply's, and a queue as long as a busy server's backlog.
constexpr int64_t listLength = 1'000'000;
constexpr int64_t queueLength = 1'000;

/// A vector, and the same operations on a standard container of the same references for comparison.
class Vector {
public:
    void append(PbObj* item) { pbVectorAppendObj(vector_.slot(), item); }
    void pop() { benchmark::DoNotOptimize(Ref(pbVectorPop(vector_.slot())).get()); }
    void unshift() { benchmark::DoNotOptimize(Ref(pbVectorUnshift(vector_.slot())).get()); }

private:
    Ref<PbVector> vector_ = pbVectorCreate();
};

class Deque {
public:
    void append(PbObj* item) { items_.emplace_back(item); }
    void pop() { items_.pop_back(); }
    void unshift() { items_.pop_front(); }

private:
    std::deque<Ref<PbObj>> items_;
};

/// Every figure is the time of one operation.
template <class List>
void append(benchmark::State& state) {
    const Ref item = pbBoxedIntCreate(1);
    while (state.KeepRunningBatch(listLength)) {
        List list;
        for (int64_t index = 0; index < listLength; ++index) {
            list.append(item.obj());
        }
    }
}

/// Pops or unshifts a long list down to empty.
template <class List, void (List::*take)()>
void empty(benchmark::State& state) {
    const Ref item = pbBoxedIntCreate(1);
    while (state.KeepRunningBatch(listLength)) {
        state.PauseTiming();
        List list;
        for (int64_t index = 0; index < listLength; ++index) {
            list.append(item.obj());
        }
        state.ResumeTiming();
        for (int64_t index = 0; index < listLength; ++index) {
            (list.*take)();
        }
    }
}

/// Appends one item and unshifts one, with a steady length.
template <class List>
void queue(benchmark::State& state) {
    const Ref item = pbBoxedIntCreate(1);
    List list;
    for (int64_t index = 0; index < queueLength; ++index) {
        list.append(item.obj());
    }
    for (auto _ : state) {
        list.append(item.obj());
        list.unshift();
    }
}

BENCHMARK(append<Vector>)->Name("vectorAppend");
BENCHMARK(empty<Vector, &Vector::pop>)->Name("vectorPopToEmpty");
BENCHMARK(empty<Vector, &Vector::unshift>)->Name("vectorUnshiftToEmpty");
BENCHMARK(queue<Vector>)->Name("vectorQueue");
BENCHMARK(append<Deque>)->Name("dequeAppend");
BENCHMARK(empty<Deque, &Deque::pop>)->Name("dequePopToEmpty");
BENCHMARK(empty<Deque, &Deque::unshift>)->Name("dequeUnshiftToEmpty");
BENCHMARK(queue<Deque>)->Name("dequeQueue");

}  // namespace
