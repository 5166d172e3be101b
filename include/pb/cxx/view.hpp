/// What the loops over vectors and dictionaries stand on.
#pragma once

#include <pb/cxx/object.hpp>

#include <span>

namespace pb::detail {

template <class T>
T* itemAs(PbObj* item) {
    if constexpr (std::is_same_v<T, PbObj>) {
        return item;
    } else {
        return as<T>(item);
    }
}

/// The items of a container, each through `convert`. The view holds the container, so a loop may change or drop the
/// variable that it runs over, and goes on over the old value.
template <class Container, class Item, auto convert>
class View {
public:
    class Iterator {
    public:
        explicit Iterator(const Item* item) : item_(item) {}

        auto operator*() const { return convert(*item_); }
        Iterator& operator++() {
            ++item_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Item* item_;
    };

    View(Ref<Container> container, std::span<const Item> items) : container_(std::move(container)), items_(items) {}

    Iterator begin() const { return Iterator(items_.data()); }
    Iterator end() const { return Iterator(items_.data() + items_.size()); }

private:
    Ref<Container> container_;
    std::span<const Item> items_;
};

}  // namespace pb::detail
