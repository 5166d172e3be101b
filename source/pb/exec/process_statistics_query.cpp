#include <pb/pb_process_statistics_query.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include <optional>

#include "exec/process_statistics_db.hpp"

struct PbProcessStatisticsQuery : pb::Object<PbProcessStatisticsQuery> {
    std::optional<int64_t> flags;
};
PB_DEFINE_CLASS(PbProcessStatisticsQuery, pbProcessStatisticsQuery, PB_PROCESS_STATISTICS_QUERY);

PB_DEFINE_CREATE(PbProcessStatisticsQuery, pbProcessStatisticsQueryCreate, pbProcessStatisticsQueryCreateFrom);

PB_NEW(PbStore) pbProcessStatisticsQueryStore(PbProcessStatisticsQuery* query, bool full) {
    PB_ASSERT(query);
    Ref store = pbStoreCreate();
    if (query->flags || full) {
        pb::put(store, "flags", pbProcessStatisticsFlagsToString(pbProcessStatisticsQueryFlags(query)));
    }
    return store;
}

PB_NEW(PbProcessStatisticsQuery) pbProcessStatisticsQueryRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref query = pbProcessStatisticsQueryCreate();
    if (const Ref flags = pb::readText(store, "flags")) {
        query->flags = pbProcessStatisticsFlagsFromString(flags);
    }
    return query;
}

int64_t pbProcessStatisticsQueryFlags(PbProcessStatisticsQuery* query) {
    PB_ASSERT(query);
    return query->flags.value_or(pbProcessStatisticsFlagsNormalize(~int64_t{0}));
}

bool pbProcessStatisticsQueryFlagsDefault(PbProcessStatisticsQuery* query) {
    PB_ASSERT(query);
    return !query->flags;
}

void pbProcessStatisticsQuerySetFlags(PbProcessStatisticsQuery** query, int64_t flags) {
    pb::unshare(query).flags = pbProcessStatisticsFlagsNormalize(flags);
}

void pbProcessStatisticsQuerySetFlagsDefault(PbProcessStatisticsQuery** query) {
    pb::unshare(query).flags.reset();
}

PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsQueryExecute(PbProcessStatisticsQuery* query) {
    return pb___ProcessStatisticsDbExecuteQuery(query);
}
