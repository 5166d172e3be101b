#pragma once

#include <pb/pb_alert.h>

#include <deque>

namespace ipc {

/// A queue whose alert is set exactly while something is in it. Its owner does the locking.
template <class T>
class Inbox {
public:
    PbAlert* alert() const { return alert_; }

    void put(T* item) {
        items_.emplace_back(item);
        pbAlertSet(alert_);
    }

    /// The oldest, or null.
    Ref<T> take() {
        if (items_.empty()) {
            return nullptr;
        }
        Ref oldest = std::move(items_.front());
        items_.pop_front();
        if (items_.empty()) {
            pbAlertUnset(alert_);
        }
        return oldest;
    }

    std::deque<Ref<T>> takeAll() {
        pbAlertUnset(alert_);
        return std::exchange(items_, {});
    }

private:
    const Ref<PbAlert> alert_ = pbAlertCreate();
    std::deque<Ref<T>> items_;
};

}  // namespace ipc
