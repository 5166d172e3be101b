#pragma once

#include <cs/cs_sort.h>
#include <pb/cxx/object.hpp>

#include <shared_mutex>

struct CsSortRecord : pb::Object<CsSortRecord> {
    CsSortTryCreateFunc tryCreate;
    CsSortConfigFunc config;
    CsSortSetConfigFunc setConfig;
    CsSortNormalizeConfigFunc normalizeConfig;
    CsSortStatusFunc status;
    CsSortTraceCompleteAnchorFunc traceCompleteAnchor;
    Ref<PbObj> closure;

    std::shared_mutex calls;  ///< Shared by all calls, which never wait for each other; exclusive only to retire.
    bool retired = false;
};

namespace cs {

/// Keeps a sort's backend from going, and its module from shutting down, while its functions are called.
/// It is false when the sort has no backend.
class SortCall {
public:
    explicit SortCall(Ref<CsSortRecord> record);
    explicit SortCall(PbObj* object);

    explicit operator bool() const { return record_ && !record_->retired; }
    const CsSortRecord* operator->() const { return record_; }

private:
    Ref<CsSortRecord> record_;
    std::shared_lock<std::shared_mutex> lock_;
};

}  // namespace cs
