#include <pb/pb_process_domain.h>

#include <pb/pb_name.h>
#include <pb/cxx/format.hpp>

#include <algorithm>
#include <atomic>
#include <vector>

#include "exec/process_thread.hpp"
#include "exec/scheduler.hpp"

struct PbProcessDomain : pb::Object<PbProcessDomain> {
    Ref<PbProcessDomainOptions> options;
    Ref<PbString> name;
    int64_t threadPriority;
    bool trailOptimization;
    bool maintainStatistics;
    std::vector<Ref<pb::ProcessThread>> workers;
    std::atomic<uint64_t> created = 0;  ///< Processes made in the domain, for their home workers.

    ~PbProcessDomain() {
        for (pb::ProcessThread* worker : workers) {
            worker->halt();
        }
    }
};
PB_DEFINE_CLASS(PbProcessDomain, pbProcessDomain, PB_PROCESS_DOMAIN);

namespace {

constexpr int64_t maxThreadCount = 128;

/// A bijection of 64-bit numbers whose low bits follow no stride of the input (the finaliser of SplitMix64).
uint64_t scramble(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
    return value ^ (value >> 31);
}

bool tryStartWorkers(PbProcessDomain* domain, int64_t count) {
    for (int64_t index = 0; index < count; ++index) {
        const Ref name = pb::format("%s_%.*A", domain->name, count - 1, index);
        Ref worker = pb::ProcessThread::tryCreate(name, domain->threadPriority, pb___ProcessDomainToken(domain));
        if (!worker) {
            return false;
        }
        domain->workers.push_back(std::move(worker));
    }
    return true;
}

}  // namespace

PB_NEW(PbProcessDomain)
pbProcessDomainTryCreateWithFallback(PbProcessDomainOptions* options, PbString* name, int64_t fallbackThreadCount,
                                     int64_t fallbackThreadPriority, bool fallbackTrailOptimization,
                                     bool fallbackMaintainStatistics) {
    PB_ASSERT(options);
    PB_ASSERT_AS(pbNameUpperCaseOk(name, true), "pbNameUpperCaseOk( name, true )");
    PB_ASSERT(fallbackThreadCount >= 1);
    PB_ASSERT_AS(PB_THREAD_PRIORITY_OK(fallbackThreadPriority), "PB_THREAD_PRIORITY_OK( fallbackThreadPriority )");
    const auto setting = [options](auto has, auto get, auto fallback) {
        return has(options) ? get(options) : fallback;
    };

    Ref domain = pb::make<PbProcessDomain>(
        options, name,
        setting(pbProcessDomainOptionsHasThreadPriority, pbProcessDomainOptionsThreadPriority, fallbackThreadPriority),
        setting(pbProcessDomainOptionsHasTrailOptimization, pbProcessDomainOptionsTrailOptimization,
                fallbackTrailOptimization),
        setting(pbProcessDomainOptionsHasMaintainStatistics, pbProcessDomainOptionsMaintainStatistics,
                fallbackMaintainStatistics));
    const int64_t count =
        setting(pbProcessDomainOptionsHasThreadCount, pbProcessDomainOptionsThreadCount, fallbackThreadCount);
    return tryStartWorkers(domain, std::min(count, maxThreadCount)) ? domain : nullptr;
}

PB_NEW(PbProcessDomain) pbProcessDomainTryCreate(PbProcessDomainOptions* options, PbString* name) {
    return pbProcessDomainTryCreateWithFallback(options, name, 1, PB_THREAD_PRIORITY_NORMAL, false, false);
}

PB_NEW(PbProcessDomainOptions) pbProcessDomainOptions(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return domain->options;
}

PB_NEW(PbString) pbProcessDomainName(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return domain->name;
}

int64_t pbProcessDomainThreadCount(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return std::ssize(domain->workers);
}

int64_t pbProcessDomainThreadPriority(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return domain->threadPriority;
}

bool pbProcessDomainTrailOptimization(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return domain->trailOptimization;
}

bool pbProcessDomainMaintainStatistics(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    return domain->maintainStatistics;
}

int64_t pb___ProcessDomainToken(PbProcessDomain* domain) {
    return pb___ObjUnique(pb::obj(domain));
}

int64_t pb___ProcessDomainTakeThreadHint(PbProcessDomain* domain) {
    PB_ASSERT(domain);
    // Unique ids would not do: they are reused last in, first out, so that a process made after one ended would live
    // where that one did, and a stream of short-lived ones would all share one worker.
    return static_cast<int64_t>(scramble(domain->created.fetch_add(1, std::memory_order_relaxed)) >> 1);
}

void pb___ProcessDomainScheduleProcess(PbProcessDomain* domain, int64_t threadHint, PbExecListItem* item) {
    PB_ASSERT(threadHint >= 0);
    domain->workers[threadHint % pbProcessDomainThreadCount(domain)]->schedule(item);
}
