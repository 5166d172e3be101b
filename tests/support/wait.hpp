/// Waiting for something to happen. Each function is false when it has not happened by the deadline:
///
///     ASSERT_TRUE(test::waitFor(channel, ipcTransportChannelEndAddSignalable));
#pragma once

#include <pb/cxx/process.hpp>

#include <concepts>
#include <functional>

namespace test {

/// Long enough for a sanitized test beside real-time work on every core, which leaves a process at normal priority a
/// twentieth of a core: a real package manager that takes 3 s alone then takes a minute.
constexpr int64_t patienceMs = 120000;

bool waitFor(PbSignal* signal, int64_t milliseconds = patienceMs);
bool waitFor(PbAlert* alert, int64_t milliseconds = patienceMs);

/// For an object's signal or alert, given the function that registers on it.
template <class T, class Wakeable>
bool waitFor(std::type_identity_t<T>* object, void (*add)(T*, Wakeable*), int64_t milliseconds = patienceMs) {
    const Ref woken = pbSignalCreate();
    Ref<Wakeable> wakeable;
    if constexpr (std::same_as<Wakeable, PbSignalable>) {
        wakeable = pbSignalableCreateWithSignal(woken);
    } else {
        wakeable = pbAlertableCreateWithSignal(woken);
    }
    add(object, wakeable);
    return waitFor(woken, milliseconds);
}

/// For a condition on an object that announces its changes:
///
///     test::waitUntil(stack, inStackUpdateAddSignalable, [&] { return inStackUp(stack); })
template <class T>
bool waitUntil(std::type_identity_t<T>* object, void (*addToUpdate)(T*, PbSignalable*),
               const std::function<bool()>& condition, int64_t milliseconds = patienceMs) {
    for (const int64_t deadline = pbTimestamp() + milliseconds;;) {
        const Ref updated = pbSignalCreate();
        const Ref signalable = pbSignalableCreateWithSignal(updated);
        addToUpdate(object, signalable);
        if (condition()) {
            return true;
        }
        if (pbTimestamp() >= deadline) {
            return false;
        }
        waitFor(updated, pbTimestampDiff(deadline, pbTimestamp()));
    }
}

/// For a condition that nothing announces. The thread sleeps between its looks, for longer each time.
bool waitUntil(const std::function<bool()>& condition, int64_t milliseconds = patienceMs);

}  // namespace test
