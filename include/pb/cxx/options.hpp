/// The fields of options classes, and the exported accessors that each kind of field has.
///
///     struct InTcpOptions : pb::Object<InTcpOptions> {
///         Ref<InTcpPortRange> portRange;
///         pb::Setting<int64_t, 30000> keepAliveTime;
///     };
///     PB_DEFINE_OPTIONAL(InTcpOptions, inTcpOptions, PortRange, portRange);
///     PB_DEFINE_CHECKED_SETTING(InTcpOptions, inTcpOptions, KeepAliveTime, keepAliveTime, ms, ms > 0);
#pragma once

#include <pb/cxx/object.hpp>

#include <compare>
#include <optional>

namespace pb {

/// A value that knows whether it was ever set, since only such values are stored.
template <class T, T defaultValue>
struct Setting {
    using Value = T;

    bool isDefault = true;
    T value = defaultValue;

    void set(T newValue) { *this = {false, newValue}; }

    /// Takes what was read from a store, if anything was.
    void restore(std::optional<T> stored) {
        if (stored) {
            set(*stored);
        }
    }

    /// What to write to a store, if anything.
    std::optional<T> stored(bool full) const { return full || !isDefault ? std::optional(value) : std::nullopt; }

    auto operator<=>(const Setting&) const = default;
};

namespace detail {

template <class T>
T* pointeeOf(const Ref<T>&);

}  // namespace detail
}  // namespace pb

#define PB___HELD_TYPE(Type, member) std::remove_pointer_t<decltype(pb::detail::pointeeOf(std::declval<Type>().member))>

/// For a pb::Setting: `<prefix><Name>`, `<prefix><Name>Default`, `<prefix>Set<Name>`, `<prefix>Set<Name>Default`.
/// The setter aborts unless the condition holds of its argument.
#define PB_DEFINE_CHECKED_SETTING(Type, prefix, Name, member, argument, condition)   \
    decltype(Type::member)::Value prefix##Name(Type* options) {                      \
        PB_ASSERT(options);                                                          \
        return options->member.value;                                                \
    }                                                                                \
    bool prefix##Name##Default(Type* options) {                                      \
        PB_ASSERT(options);                                                          \
        return options->member.isDefault;                                            \
    }                                                                                \
    void prefix##Set##Name(Type** options, decltype(Type::member)::Value argument) { \
        PB_ASSERT_AS(condition, #condition);                                         \
        pb::unshare(options).member.set(argument);                                   \
    }                                                                                \
    void prefix##Set##Name##Default(Type** options) {                                \
        pb::unshare(options).member = {};                                            \
    }                                                                                \
    static_assert(true, "wants a semicolon")

#define PB_DEFINE_SETTING(Type, prefix, Name, member) PB_DEFINE_CHECKED_SETTING(Type, prefix, Name, member, value, true)

/// For a Ref that is never null: `<prefix><Name>` and `<prefix>Set<Name>`.
#define PB_DEFINE_REQUIRED(Type, prefix, Name, member) PB___DEFINE_HELD(Type, prefix, Name, member, true, "")

/// For a Ref that may be null: those two, `<prefix>Has<Name>` and `<prefix>Del<Name>`.
/// In the condition, the setter's argument is named like the member.
#define PB_DEFINE_CHECKED_OPTIONAL(Type, prefix, Name, member, condition) \
    PB___DEFINE_HELD(Type, prefix, Name, member, condition, #condition);  \
    bool prefix##Has##Name(Type* self) {                                  \
        PB_ASSERT(self);                                                  \
        return self->member != nullptr;                                   \
    }                                                                     \
    void prefix##Del##Name(Type** self) {                                 \
        pb::unshare(self).member = nullptr;                               \
    }                                                                     \
    static_assert(true, "wants a semicolon")

#define PB_DEFINE_OPTIONAL(Type, prefix, Name, member) PB_DEFINE_CHECKED_OPTIONAL(Type, prefix, Name, member, true)

#define PB___DEFINE_HELD(Type, prefix, Name, member, condition, expression)      \
    PB_NEW(PB___HELD_TYPE(Type, member)) prefix##Name(Type* self) {              \
        PB_ASSERT(self);                                                         \
        return self->member;                                                     \
    }                                                                            \
    void prefix##Set##Name(Type** self, PB___HELD_TYPE(Type, member) * member) { \
        PB_ASSERT(member);                                                       \
        PB_ASSERT_AS(condition, expression);                                     \
        pb::unshare(self).member = member;                                       \
    }                                                                            \
    static_assert(true, "wants a semicolon")
