#pragma once

#include <pb/pb_int.h>
#include <pb/pb_priority_map.h>
#include <pb/cxx/object.hpp>

namespace in {

/// Values that each stay until a deadline, which is a value of `pbTimestamp`.
template <class T>
class ExpiringSet {
public:
    bool contains(T* value) const { return pbPriorityMapHas(deadlines_, pb::obj(value)); }

    /// Adds the value or renews it. Any lifetime will do, however long.
    void keep(T* value, int64_t lifetime) {
        pbPriorityMapSet(deadlines_.slot(), pbIntAddSaturating(pbTimestamp(), lifetime), pb::obj(value));
    }

    /// PB_INT_MAX for never.
    int64_t nextDeadline() const {
        return pbPriorityMapLength(deadlines_) > 0 ? pbPriorityMapPriorityAt(deadlines_, 0) : PB_INT_MAX;
    }

    /// Removes one value whose time has come; null when there is none left.
    Ref<T> takeExpired() {
        if (nextDeadline() > pbTimestamp()) {
            return nullptr;
        }
        Ref expired = pb::as<T>(pbPriorityMapValueAt(deadlines_, 0));
        pbPriorityMapDelAt(deadlines_.slot(), 0);
        return expired;
    }

    void dropExpired() {
        while (takeExpired()) {
        }
    }

    void clear() { pbPriorityMapClear(deadlines_.slot()); }

private:
    Ref<PbPriorityMap> deadlines_ = pbPriorityMapCreate();
};

}  // namespace in
