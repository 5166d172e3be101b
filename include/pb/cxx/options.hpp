/// The fields of options classes, and the exported accessors that each kind of field has.
///
///     struct InTcpOptions : pb::Object<InTcpOptions> {
///         Ref<InTcpPortRange> portRange;
///         pb::Setting<int64_t, 30000> keepAliveTime;
///     };
///     PB_DEFINE_OPTIONAL(InTcpOptions, inTcpOptionsPortRange, inTcpOptionsSetPortRange, inTcpOptionsHasPortRange,
///                        inTcpOptionsDelPortRange, portRange);
///     PB_DEFINE_CHECKED_SETTING(InTcpOptions, inTcpOptionsKeepAliveTime, inTcpOptionsKeepAliveTimeDefault,
///                               inTcpOptionsSetKeepAliveTime, inTcpOptionsSetKeepAliveTimeDefault, keepAliveTime,
///                               ms, ms > 0);
///
/// Wrapped here; in the source a row stands at the left margin, whole on one line or one argument a line, so that grep
/// for any of its names lands on it.
#pragma once

#include <pb/cxx/name_forms.hpp>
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

// The rows below take every name they define whole, in a fixed order, then the member. The names of a row must be
// forms of one name, or the row does not compile.

/// For a pb::Setting: `<prefix><Name>`, `<prefix><Name>Default`, `<prefix>Set<Name>` and `<prefix>Set<Name>Default`.
#define PB_DEFINE_SETTING(Type, getName, getDefaultName, setName, setDefaultName, member) \
    PB___SETTING(Type, getName, getDefaultName, setName, setDefaultName, member, value, true, "true")

/// The same, where the setter aborts unless the condition holds of its argument, named `argument`.
#define PB_DEFINE_CHECKED_SETTING(Type, getName, getDefaultName, setName, setDefaultName, member, argument, condition) \
    PB___SETTING(Type, getName, getDefaultName, setName, setDefaultName, member, argument, condition, #condition)

/// The body of both: the twins quote the condition, since an argument passed on is expanded before it is quoted.
#define PB___SETTING(Type, getName, getDefaultName, setName, setDefaultName, member, argument, condition, quoted) \
    static_assert(pb::detail::isSettingRow(#getName, #getDefaultName, #setName, #setDefaultName),                 \
                  "a setting row takes <prefix><Name>, <prefix><Name>Default, <prefix>Set<Name> and "             \
                  "<prefix>Set<Name>Default");                                                                    \
    decltype(Type::member)::Value getName(Type* options) {                                                        \
        PB_ASSERT(options);                                                                                       \
        return options->member.value;                                                                             \
    }                                                                                                             \
    bool getDefaultName(Type* options) {                                                                          \
        PB_ASSERT(options);                                                                                       \
        return options->member.isDefault;                                                                         \
    }                                                                                                             \
    void setName(Type** options, decltype(Type::member)::Value argument) {                                        \
        PB_ASSERT_AS(condition, quoted);                                                                          \
        pb::unshare(options).member.set(argument);                                                                \
    }                                                                                                             \
    void setDefaultName(Type** options) {                                                                         \
        pb::unshare(options).member = {};                                                                         \
    }                                                                                                             \
    static_assert(true, "wants a semicolon")

/// For a Ref that is never null: `<prefix><Name>` and `<prefix>Set<Name>`.
#define PB_DEFINE_REQUIRED(Type, getName, setName, member)                      \
    static_assert(pb::detail::isFormOf(#setName, #getName, "Set"),              \
                  "a required row takes <prefix><Name> and <prefix>Set<Name>"); \
    PB_NEW(PB___HELD_TYPE(Type, member)) getName(Type* self) {                  \
        PB_ASSERT(self);                                                        \
        return self->member;                                                    \
    }                                                                           \
    void setName(Type** self, PB___HELD_TYPE(Type, member) * member) {          \
        PB_ASSERT(member);                                                      \
        pb::unshare(self).member = member;                                      \
    }                                                                           \
    static_assert(true, "wants a semicolon")

/// For a Ref that may be null: `<prefix><Name>`, `<prefix>Set<Name>`, `<prefix>Has<Name>` and `<prefix>Del<Name>`.
#define PB_DEFINE_OPTIONAL(Type, getName, setName, hasName, delName, member) \
    PB___OPTIONAL(Type, getName, setName, hasName, delName, member, true, "true")

/// The same, where the setter aborts unless the condition holds; in it, the setter's argument is named like the
/// member.
#define PB_DEFINE_CHECKED_OPTIONAL(Type, getName, setName, hasName, delName, member, condition) \
    PB___OPTIONAL(Type, getName, setName, hasName, delName, member, condition, #condition)

/// The body of both, which the twins hand the condition quoted.
#define PB___OPTIONAL(Type, getName, setName, hasName, delName, member, condition, quoted)          \
    static_assert(pb::detail::isOptionalRow(#getName, #setName, #hasName, #delName),                \
                  "an optional row takes <prefix><Name>, <prefix>Set<Name>, <prefix>Has<Name> and " \
                  "<prefix>Del<Name>");                                                             \
    PB_NEW(PB___HELD_TYPE(Type, member)) getName(Type* self) {                                      \
        PB_ASSERT(self);                                                                            \
        return self->member;                                                                        \
    }                                                                                               \
    void setName(Type** self, PB___HELD_TYPE(Type, member) * member) {                              \
        PB_ASSERT(member);                                                                          \
        PB_ASSERT_AS(condition, quoted);                                                            \
        pb::unshare(self).member = member;                                                          \
    }                                                                                               \
    bool hasName(Type* self) {                                                                      \
        PB_ASSERT(self);                                                                            \
        return self->member != nullptr;                                                             \
    }                                                                                               \
    void delName(Type** self) {                                                                     \
        pb::unshare(self).member = nullptr;                                                         \
    }                                                                                               \
    static_assert(true, "wants a semicolon")
