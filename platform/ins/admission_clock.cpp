/*
 * Supplies the time for admission, either the steady clock's or a value that a test holds and
 * moves by hand. One atomic carries both cases, so a reader needs a single load and no lock.
 */
#include "admission_clock.hpp"

#include <ins/ins_tls_channel_listener.h>
#include <pb/cxx/component.hpp>

#include <atomic>

#include "components.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct AdmissionClock {
    /// Where a test holds the clock, or none.
    std::atomic<Clock::rep> held = running;

    static constexpr Clock::rep running = -1;
};
constinit pb::State<AdmissionClock> admissionClock;

}  // namespace

PB_DEFINE_COMPONENT(ins___AdmissionClock, admissionClock);

std::chrono::steady_clock::time_point ins::admissionNow() {
    const Clock::rep held = admissionClock->held.load(std::memory_order_relaxed);
    return held == AdmissionClock::running ? Clock::now() : Clock::time_point(Clock::duration(held));
}

void ins___TlsChannelListenerAdvanceAdmissionClock(int64_t milliseconds) {
    PB_ASSERT(milliseconds >= -1);
    if (milliseconds == -1) {
        admissionClock->held = AdmissionClock::running;
        return;
    }
    // The first advance freezes a running clock: 500 holds it at now plus 500 ms, a further 250 at
    // 750, and 0 just stops it.
    const Clock::time_point moved = ins::admissionNow() + std::chrono::milliseconds(milliseconds);
    admissionClock->held = moved.time_since_epoch().count();
}
