#pragma once

#include <pb/pb_obj.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace pb {

/// The targets of one kind that wait on a signal or an alert, each of them once. The owner's lock guards them.
template <class Target, auto wakeFunc>
class Registrations {
public:
    static void wake(Target* target) { std::invoke(wakeFunc, target); }

    bool empty() const { return !slot_ && others_.empty(); }

    void add(Target* target) {
        const auto place = placeOf(target);
        if (slot_ == target || holds(place, target)) {
            return;
        }
        if (slot_) {
            others_.emplace(place, target);
        } else {
            slot_ = target;
        }
    }

    void remove(Target* target) {
        if (slot_ == target) {
            slot_ = nullptr;
        } else if (const auto place = placeOf(target); holds(place, target)) {
            others_.erase(place);
        }
    }

    void wakeAndForget() {
        if (const Ref target = std::move(slot_)) {
            wake(target);
        }
        for (Target* target : std::exchange(others_, {})) {
            wake(target);
        }
    }

private:
    using Place = typename std::vector<Ref<Target>>::const_iterator;

    Place placeOf(Target* target) const {
        return std::lower_bound(others_.begin(), others_.end(), target,
                                [](Target* a, Target* b) { return pb___ObjUnique(obj(a)) < pb___ObjUnique(obj(b)); });
    }

    bool holds(Place place, Target* target) const { return place != others_.end() && *place == target; }

    Ref<Target> slot_;                 ///< Nearly always the only one, which then costs no allocation.
    std::vector<Ref<Target>> others_;  ///< By unique id.
};

}  // namespace pb
