#include <pb/pb_process_domain.h>

#include <pb/pb_name.h>
#include <pb/cxx/format.hpp>

#include <algorithm>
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

    ~PbProcessDomain() {
        for (pb::ProcessThread* worker : workers) {
            worker->halt();
        }
    }
};
PB_DEFINE_CLASS(PbProcessDomain, pbProcessDomain, PB_PROCESS_DOMAIN);

namespace {

constexpr int64_t maxThreadCount = 128;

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

void pb___ProcessDomainScheduleProcess(PbProcessDomain* domain, int64_t threadHint, PbExecListItem* item) {
    PB_ASSERT(threadHint >= 0);
    domain->workers[threadHint % pbProcessDomainThreadCount(domain)]->schedule(item);
}
