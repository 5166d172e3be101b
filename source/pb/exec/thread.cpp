/*
 * Spawns threads, tracks their end and waits for them at shut-down. A spawned thread holds a
 * reference to its PbThread while its function runs, drops it, and then asserts the end signal on
 * which pbThreadJoin waits. The POSIX thread lives a little longer: it joins its predecessor and
 * leaves the counter that pb___ThreadShutdown waits on. Spawning therefore belongs between
 * start-up and shut-down.
 */
#include <pb/pb_thread.h>

#include <pb/pb_counter.h>
#include <pb/pb_name.h>
#include <pb/pb_signal.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <sys/prctl.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "runtime/components.hpp"
#include "sys/mem.hpp"

struct PbThread : pb::Object<PbThread> {
    Ref<PbString> fixName;
    int64_t priority;
    PbThreadFunc fixThreadFunc;
    Ref<PbObj> argument;
    pb::Lock argumentLock;
    Ref<PbSignal> endSignal = pbSignalCreate();

    PB_NEW(PbString) toString() const { return fixName; }
};
PB_DEFINE_CLASS(PbThread, pbThread, PB_THREAD);

namespace {

/// The spawned threads that have not finished, and the one that started the runtime.
constinit pb::Global<PbCounter> threadCounter;
// Borrowed: the reference held in runAndEnd keeps the object alive while this is set. Threads not
// spawned here see null.
constinit thread_local PbThread* thisThread = nullptr;

/// A thread that has left `threadCounter` may still be cleaning up after itself, and only joining it waits for its
/// true end. Each thread to finish joins the one before it, so that one at most is left for the shut-down.
struct Finished {
    pthread_t handle;
    pid_t process;  ///< A forked child does not have its parent's threads.
};
constinit pb::Lock lastFinishedLock;
constinit std::optional<Finished> lastFinished;

std::optional<Finished> replaceLastFinished(std::optional<Finished> next) {
    pb::LockGuard guard(&lastFinishedLock);
    return std::exchange(lastFinished, next);
}

void join(std::optional<Finished> thread) {
    // After a fork the handle may name a thread of the parent, which the child cannot join, so it
    // is dropped.
    if (thread && thread->process == getpid() && pthread_join(thread->handle, nullptr) != 0) {
        PB_ABORT("failed to join a thread");
    }
}

/// The attributes of a spawned thread, which is joinable.
class Attributes {
public:
    Attributes() {
        if (pthread_attr_init(&attributes_) != 0) {
            PB_ABORT("failed to initialize thread attributes");
        }
    }

    Attributes(const Attributes&) = delete;

    ~Attributes() {
        if (pthread_attr_destroy(&attributes_) != 0) {
            PB_ABORT("failed to destroy thread attributes");
        }
    }

    void setRealTimePriority(int64_t priority) {
        const int minPrio = sched_get_priority_min(SCHED_RR);
        const int maxPrio = sched_get_priority_max(SCHED_RR);
        if (minPrio == -1 || maxPrio == -1) {
            PB_ABORT("failed to get scheduling priorities");
        }
        PB_ASSERT(maxPrio >= minPrio);
        // Maps 0 to the lowest real-time priority and PB_THREAD_PRIORITY_CRITICAL to the highest.
        // With a range of 1 to 99, half of critical gives 1 + 98 / 2 = 50. Multiplying first keeps
        // the integer division from cutting the fraction to 0.
        const sched_param parameters{minPrio +
                                     static_cast<int>(priority) * (maxPrio - minPrio) / PB_THREAD_PRIORITY_CRITICAL};
        // Without explicit scheduling the new thread would inherit its creator's policy, and the
        // other two settings would have no effect.
        if (pthread_attr_setinheritsched(&attributes_, PTHREAD_EXPLICIT_SCHED) != 0 ||
            pthread_attr_setschedpolicy(&attributes_, SCHED_RR) != 0 ||
            pthread_attr_setschedparam(&attributes_, &parameters) != 0) {
            PB_ABORT("failed to set scheduling parameters");
        }
    }

    const pthread_attr_t* get() const { return &attributes_; }

private:
    pthread_attr_t attributes_;
};

void runAndEnd(void* handedOver) {
    auto thread = Ref<PbThread>::adopt(static_cast<PbThread*>(handedOver));
    prctl(PR_SET_NAME, pb::utf8(thread->fixName).c_str());
    thisThread = thread;
    thread->fixThreadFunc();
    thisThread = nullptr;

    // Whoever joins the thread finds that it holds nothing any more.
    const Ref endSignal = thread->endSignal;
    // This may free the object, hence the separate reference to the signal that is asserted last.
    thread = nullptr;
    pb___MemGiveBackFreed();
    pbSignalAssert(endSignal);
}

void* threadMain(void* handedOver) {
    pb___ExecEncapsulate(runAndEnd, handedOver);
    // If A, B and C finish in this order, A finds nobody, B joins A, C joins B, and the shut-down
    // joins C. The swap must precede the decrement: once the counter is zero, the shut-down
    // expects the last handle to be in place.
    join(replaceLastFinished(Finished{pthread_self(), getpid()}));
    pbCounterDecrement(threadCounter);
    return nullptr;
}

bool tryStart(Ref<PbThread> thread, const Attributes& attributes) {
    pthread_t handle;
    // The thread gets the raw pointer, and the reference is given up only on success. On failure
    // the parameter still owns it and releases it.
    if (pthread_create(&handle, attributes.get(), threadMain, thread.get()) != 0) {
        return false;
    }
    (void)thread.leak();  // runAndEnd adopts it
    return true;
}

}  // namespace

void pb___ThreadStartup() {
    threadCounter = pbCounterCreate();
    // Counts the starting thread itself; pb___ThreadShutdown takes this one off before it waits
    // for zero.
    pbCounterIncrement(threadCounter);
}

void pb___ThreadShutdown() {
    pbCounterDecrement(threadCounter);
    pbCounterWaitZero(threadCounter);
    join(replaceLastFinished(std::nullopt));
    threadCounter = nullptr;
}

PB_NEW(PbThread) pbThreadTrySpawn(PbString* name, int64_t priority, PbThreadFunc threadFunction, PbObj* argument) {
    PB_ASSERT_AS(pbNameUpperCaseOk(name, true), "pbNameUpperCaseOk( name, true )");
    PB_ASSERT_AS(PB_THREAD_PRIORITY_OK(priority), "PB_THREAD_PRIORITY_OK( priority )");
    PB_ASSERT(threadFunction);
    Ref thread = pb::make<PbThread>(name, priority, threadFunction, argument);
    Attributes realTime;
    realTime.setRealTimePriority(priority);

    // Counted before the start, because the thread decrements on its own and may finish before
    // this function returns.
    pbCounterIncrement(threadCounter);
    // The system may refuse real-time scheduling, for instance for lack of privileges. The thread
    // then starts with default attributes, while pbThreadPriority still reports the requested
    // value.
    if (tryStart(thread, realTime) || tryStart(thread, Attributes())) {
        return thread;
    }
    pbCounterDecrement(threadCounter);
    return nullptr;
}

PB_NEW(PbThread) pbThreadThis() {
    return thisThread;
}

PB_NEW(PbString) pbThreadName(PbThread* thread) {
    PB_ASSERT(thread);
    return thread->fixName;
}

int64_t pbThreadPriority(PbThread* thread) {
    PB_ASSERT(thread);
    return thread->priority;
}

PB_NEW(PbObj) pbThreadArgument(PbThread* thread) {
    PB_ASSERT(thread);
    pb::LockGuard guard(&thread->argumentLock);
    return thread->argument;
}

PB_NEW(PbObj) pbThreadUnlatchArgument(PbThread* thread) {
    PB_ASSERT(thread);
    pb::LockGuard guard(&thread->argumentLock);
    // Moves the argument out, so later calls here and to pbThreadArgument return null.
    return std::move(thread->argument);
}

bool pbThreadEnd(PbThread* thread) {
    PB_ASSERT(thread);
    return pbSignalAsserted(thread->endSignal);
}

void pbThreadEndAddSignalable(PbThread* thread, PbSignalable* signalable) {
    PB_ASSERT(thread);
    pbSignalAddSignalable(thread->endSignal, signalable);
}

void pbThreadEndDelSignalable(PbThread* thread, PbSignalable* signalable) {
    PB_ASSERT(thread);
    pbSignalDelSignalable(thread->endSignal, signalable);
}

void pbThreadJoin(PbThread* thread) {
    PB_ASSERT(thread);
    pb___ExecCheckEncapsulated();
    // Waits for the signal rather than the POSIX thread, so several threads may join the same one,
    // and repeatedly.
    pbSignalWait(thread->endSignal);
}
