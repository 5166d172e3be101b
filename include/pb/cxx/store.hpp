/// Reading and writing stores by addresses that the code names.
///
///     options.port = pb::readInt(store, "port", 1, 65535).value_or(defaultPort);
///     pb::put(answer, "currentHostname", vxaAdminHostname());
///     for (const auto& [address, value, subStore] : pb::entries(store)) { ... }
///
/// A null store reads as an empty one, so reads can be nested: `pb::readText(pb::readStore(store, "dns"), "domain")`.
#pragma once

#include <pb/pb_store.h>

#include <concepts>
#include <optional>

namespace pb {
namespace detail {

template <class T, auto readFunc>
std::optional<T> readTyped(PbStore* store, const char* address) {
    T value;
    return store && readFunc(store, &value, address, -1) ? std::optional(value) : std::nullopt;
}

}  // namespace detail

inline Ref<PbString> readText(PbStore* store, const char* address) {
    return store ? pbStoreValueCstr(store, address, -1) : nullptr;
}

inline Ref<PbStore> readStore(PbStore* store, const char* address) {
    return store ? pbStoreStoreCstr(store, address, -1) : nullptr;
}

inline std::optional<bool> readBool(PbStore* store, const char* address) {
    return detail::readTyped<bool, pbStoreValueBoolCstr>(store, address);
}

/// A number outside the range counts as absent.
inline std::optional<int64_t> readInt(PbStore* store, const char* address, int64_t min = PB_INT_MIN,
                                      int64_t max = PB_INT_MAX) {
    const std::optional value = detail::readTyped<int64_t, pbStoreValueIntCstr>(store, address);
    return value && *value >= min && *value <= max ? value : std::nullopt;
}

inline std::optional<double> readReal(PbStore* store, const char* address) {
    return detail::readTyped<double, pbStoreValueRealCstr>(store, address);
}

/// An enumerant stored by name: `pb::readEnum(store, "encoding", pbStoreEncodingFromString)`. An unknown name counts
/// as absent.
inline std::optional<int64_t> readEnum(PbStore* store, const char* address, int64_t (*fromString)(PbString*)) {
    const Ref name = readText(store, address);
    const int64_t value = name ? fromString(name) : -1;
    return value != -1 ? std::optional(value) : std::nullopt;
}

// Each `put` sets the entry, and does nothing when there is no value. Objects may be borrowed or new.

inline void put(Ref<PbStore>& store, const char* address, const Ref<PbString>& text) {
    if (text) {
        pbStoreSetValueCstr(store.slot(), address, -1, text);
    }
}

inline void put(Ref<PbStore>& store, const char* address, const Ref<PbStore>& subStore) {
    if (subStore) {
        pbStoreSetStoreCstr(store.slot(), address, -1, subStore);
    }
}

template <class T>
requires std::is_arithmetic_v<T>
void put(Ref<PbStore>& store, const char* address, T value) {
    if constexpr (std::same_as<T, bool>) {
        pbStoreSetValueBoolCstr(store.slot(), address, -1, value);
    } else if constexpr (std::integral<T>) {
        pbStoreSetValueIntCstr(store.slot(), address, -1, static_cast<int64_t>(value));
    } else {
        pbStoreSetValueRealCstr(store.slot(), address, -1, value);
    }
}

template <class T>
void put(Ref<PbStore>& store, const char* address, const std::optional<T>& value) {
    if (value) {
        put(store, address, *value);
    }
}

/// Exactly one of `value` and `store` is there.
struct StoreEntry {
    Ref<PbString> address;
    Ref<PbString> value;
    Ref<PbStore> store;
};

/// The entries that a store had when the range was made, in order.
class StoreEntries {
public:
    struct Iterator {
        PbStore* store;
        int64_t index;

        StoreEntry operator*() const {
            return {pbStoreAddressAt(store, index), pbStoreValueAt(store, index), pbStoreStoreAt(store, index)};
        }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };

    explicit StoreEntries(PbStore* store) : store_(store) {}

    Iterator begin() const { return {store_, 0}; }
    Iterator end() const { return {store_, store_ ? pbStoreLength(store_) : 0}; }

private:
    Ref<PbStore> store_;
};

inline StoreEntries entries(PbStore* store) {
    return StoreEntries(store);
}

}  // namespace pb
