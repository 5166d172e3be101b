#include "support/wait.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace test {

bool waitFor(PbSignal* signal, int64_t milliseconds) {
    return pbSignalWaitTimed(signal, milliseconds);
}

bool waitFor(PbAlert* alert, int64_t milliseconds) {
    return waitFor(alert, pbAlertAddAlertable, milliseconds);
}

// It leaves the runtime alone, so that it also serves while that is shut down.
bool waitUntil(const std::function<bool()>& condition, int64_t milliseconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 1ms * milliseconds;
    for (auto pause = 1ms; !condition(); pause = std::min(2 * pause, 20ms)) {
        if (steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace test
