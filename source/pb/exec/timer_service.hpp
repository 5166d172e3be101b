#pragma once

#include <pb/pb_barrier.h>
#include <pb/pb_time.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>
#include <map>
#include <optional>

#include "exec/wake_target.hpp"

namespace pb {

/// The part of a timer that the schedules hold, which outlives the handle of a lingering or firing timer.
struct TimerClosure : Object<TimerClosure> {
    static constexpr char sortName[] = "PB___TIMER_CLOSURE";

    WakeTarget target;
    /// Whether it will fire. Cancelling only clears this; the entry is dropped when its deadline comes.
    std::atomic<bool> sched = false;
    /// Its deadline in the one schedule that it is in, if any. The service's lock guards these two.
    std::optional<int64_t> schedRel;
    std::optional<Ref<PbTime>> schedAbs;

    ~TimerClosure() {
        PB_ASSERT_AS(!sched, "!tcl->sched");
        PB_ASSERT_AS(!schedAbs, "!tcl->schedAbs");
        PB_ASSERT_AS(!schedRel, "!tcl->schedRel");
    }
};

/// Closures by deadline and, for equal deadlines, by unique id. Each notes its own deadline in the member `entry`.
template <class Deadline, std::optional<Deadline> TimerClosure::*entry>
class TimerSchedule {
public:
    bool empty() const { return closures_.empty(); }
    const Deadline& firstDeadline() const { return closures_.begin()->first.deadline; }

    void insert(TimerClosure* closure, Deadline deadline) {
        closure->*entry = std::move(deadline);
        closures_.emplace(keyOf(closure), closure);
    }

    void remove(TimerClosure* closure) {
        if (closure->*entry) {
            closures_.erase(keyOf(closure));
            (closure->*entry).reset();
        }
    }

    /// Takes out the first closure whose deadline has come; null when there is none.
    Ref<TimerClosure> takeDue(const Deadline& now) {
        if (empty() || compare(firstDeadline(), now) > 0) {
            return nullptr;
        }
        Ref closure = closures_.begin()->second;
        remove(closure);
        return closure;
    }

private:
    struct Key {
        Deadline deadline;
        int64_t unique;

        bool operator<(const Key& other) const { return compareBy(*this, other, &Key::deadline, &Key::unique) < 0; }
    };

    static Key keyOf(TimerClosure* closure) { return {*(closure->*entry), pb___ObjUnique(obj(closure))}; }

    std::map<Key, Ref<TimerClosure>> closures_;
};

/// The two schedules, and the loop that fires what is due in them.
class TimerService {
public:
    static constexpr int64_t never = PB_INT_MAX;

    ~TimerService();

    /// The timer thread's function. It returns after the pass that follows `abort`.
    void serve();
    void abort();

    /// These replace the closure's earlier deadline.
    void scheduleRelative(TimerClosure* closure, int64_t timestamp);
    void scheduleAbsolute(TimerClosure* closure, PbTime* time);
    void remove(TimerClosure* closure);

private:
    template <class Schedule, class Deadline>
    void schedule(Schedule& into, TimerClosure* closure, const Deadline& deadline, int64_t lookAt);
    template <class Schedule, class Deadline>
    void fireDue(Schedule& from, const Deadline& now);
    int64_t planNextPass();

    const Ref<PbBarrier> wakeUp_ = pbBarrierCreate(true);
    std::atomic<bool> aborted_ = false;

    Lock lock_;
    TimerSchedule<int64_t, &TimerClosure::schedRel> relative_;
    TimerSchedule<Ref<PbTime>, &TimerClosure::schedAbs> absolute_;
    int64_t nextPass_ = never;  ///< The thread looks at the schedules by then, without being woken.
};

}  // namespace pb
