#include <pb/pb_process_domain_options.h>

#include <pb/pb_thread.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include <optional>

struct PbProcessDomainOptions : pb::Object<PbProcessDomainOptions> {
    std::optional<int64_t> threadCount;
    std::optional<int64_t> threadPriority;
    std::optional<bool> trailOptimization;
    std::optional<bool> maintainStatistics;
};
PB_DEFINE_CLASS(PbProcessDomainOptions, pbProcessDomainOptions, PB_PROCESS_DOMAIN_OPTIONS);

PB_DEFINE_CREATE(PbProcessDomainOptions, pbProcessDomainOptionsCreate, pbProcessDomainOptionsCreateFrom);

PB_NEW(PbStore) pbProcessDomainOptionsStore(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "threadCount", options->threadCount);
    if (options->threadPriority) {
        pb::put(store, "threadPriority", pbThreadPriorityToString(*options->threadPriority));
    }
    pb::put(store, "trailOptimization", options->trailOptimization);
    pb::put(store, "maintainStatistics", options->maintainStatistics);
    return store;
}

PB_NEW(PbProcessDomainOptions) pbProcessDomainOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    return pb::make<PbProcessDomainOptions>(
        pb::readInt(store, "threadCount", 1), pb::readEnum(store, "threadPriority", pbThreadPriorityFromString),
        pb::readBool(store, "trailOptimization"), pb::readBool(store, "maintainStatistics"));
}

int64_t pbProcessDomainOptionsThreadCount(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->threadCount.value_or(-1);
}

bool pbProcessDomainOptionsHasThreadCount(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->threadCount.has_value();
}

void pbProcessDomainOptionsSetThreadCount(PbProcessDomainOptions** options, int64_t count) {
    PB_ASSERT(count >= 1);
    pb::unshare(options).threadCount = count;
}

void pbProcessDomainOptionsDelThreadCount(PbProcessDomainOptions** options) {
    pb::unshare(options).threadCount.reset();
}

int64_t pbProcessDomainOptionsThreadPriority(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->threadPriority.value_or(-1);
}

bool pbProcessDomainOptionsHasThreadPriority(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->threadPriority.has_value();
}

void pbProcessDomainOptionsSetThreadPriority(PbProcessDomainOptions** options, int64_t priority) {
    PB_ASSERT_AS(PB_THREAD_PRIORITY_OK(priority), "PB_THREAD_PRIORITY_OK( priority )");
    pb::unshare(options).threadPriority = priority;
}

void pbProcessDomainOptionsDelThreadPriority(PbProcessDomainOptions** options) {
    pb::unshare(options).threadPriority.reset();
}

bool pbProcessDomainOptionsTrailOptimization(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->trailOptimization.value_or(false);
}

bool pbProcessDomainOptionsHasTrailOptimization(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->trailOptimization.has_value();
}

void pbProcessDomainOptionsSetTrailOptimization(PbProcessDomainOptions** options, bool enabled) {
    pb::unshare(options).trailOptimization = enabled;
}

void pbProcessDomainOptionsDelTrailOptimization(PbProcessDomainOptions** options) {
    pb::unshare(options).trailOptimization.reset();
}

bool pbProcessDomainOptionsMaintainStatistics(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->maintainStatistics.value_or(false);
}

bool pbProcessDomainOptionsHasMaintainStatistics(PbProcessDomainOptions* options) {
    PB_ASSERT(options);
    return options->maintainStatistics.has_value();
}

void pbProcessDomainOptionsSetMaintainStatistics(PbProcessDomainOptions** options, bool enabled) {
    pb::unshare(options).maintainStatistics = enabled;
}

void pbProcessDomainOptionsDelMaintainStatistics(PbProcessDomainOptions** options) {
    pb::unshare(options).maintainStatistics.reset();
}
