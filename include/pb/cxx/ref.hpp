/// Ownership of objects in C++. <pb/pb_obj.h> includes this file once the object header is declared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

/// The root of the overload set with which PB_DECLARE_CLASS ties a type to its sort.
void pb___SortOf() = delete;

#define PB___DECLARE_CLASS_TRAITS(Type, prefix) \
    inline PbSort* pb___SortOf(Type*) {         \
        return prefix##Sort();                  \
    }

namespace pb {

/// Any object as a generic one, borrowed. Null stays null.
template <class T>
requires std::is_class_v<T> PbObj* obj(T* object) {
    return reinterpret_cast<PbObj*>(const_cast<std::remove_const_t<T>*>(object));
}

/// Whether anyone but the caller holds the object, so that a value must be copied before it is changed.
template <class T>
bool isShared(T* object) {
    return __atomic_load_n(&obj(object)->retainCount, __ATOMIC_ACQUIRE) != 1;
}

namespace detail {

template <class From, class To>
concept SameOrGeneric = std::is_same_v<From, To> || std::is_same_v<To, PbObj>;

template <class T>
T* retain(T* object) {
    if (object) {
        __atomic_add_fetch(&obj(object)->retainCount, 1, __ATOMIC_SEQ_CST);
    }
    return object;
}

inline void release(PbObj* object) {
    if (object && __atomic_sub_fetch(&object->retainCount, 1, __ATOMIC_SEQ_CST) == 0) {
        pb___ObjFree(object);
    }
}

}  // namespace detail

template <class T>
class Ref;

/// A new reference on its way from a function to its caller, who can only put it into a Ref or return it.
/// It is trivially copyable and pointer-sized, so C callers receive a plain pointer.
template <class T>
class [[nodiscard]] New {
public:
    New(std::nullptr_t) {}
    New(T* borrowed) : object_(detail::retain(borrowed)) {}

    template <detail::SameOrGeneric<T> U>
    New(const Ref<U>& kept) : New(reinterpret_cast<T*>(kept.get())) {}

    template <detail::SameOrGeneric<T> U>
    New(Ref<U>&& given) : object_(reinterpret_cast<T*>(given.leak())) {}

    template <detail::SameOrGeneric<T> U>
    New(New<U>&& other) : object_(reinterpret_cast<T*>(other.object_)) {}

private:
    template <class>
    friend class New;
    template <class>
    friend class Ref;

    T* object_ = nullptr;
};

/// Owns one reference to an object, or none. It lends the object wherever a `T*` is wanted.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* borrowed) : object_(detail::retain(borrowed)) {}
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(other.leak()) {}

    template <detail::SameOrGeneric<T> U>
    Ref(New<U>&& fresh) : object_(reinterpret_cast<T*>(fresh.object_)) {}

    ~Ref() { detail::release(obj()); }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over a reference that was counted elsewhere.
    static Ref adopt(T* owned) {
        Ref ref;
        ref.object_ = owned;
        return ref;
    }

    /// Gives the reference up without releasing it.
    [[nodiscard]] T* leak() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    operator T*() const { return object_; }
    T* operator->() const { return object_; }
    PbObj* obj() const { return reinterpret_cast<PbObj*>(object_); }

    /// The reference itself, for copy-on-write setters and for results that come back through an argument.
    T** slot() { return &object_; }

private:
    T* object_ = nullptr;
};

template <class T>
Ref(New<T>&&) -> Ref<T>;

/// Replaces the reference in a caller's variable, releasing the one that was there.
template <class T>
void assign(T** slot, std::type_identity_t<Ref<T>> value) {
    std::swap(*slot, *value.slot());
}

/// Sets a result that the caller need not ask for.
template <class T>
void giveOut(T** result, const Ref<T>& value) {
    if (result) {
        assign(result, value);
    }
}

inline void giveOut(int64_t* result, int64_t value) {
    if (result) {
        *result = value;
    }
}

/// What the function makes of an object that may be null; null stays null.
template <class From, class To>
Ref<To> convert(const Ref<From>& object, New<To> (*function)(From*)) {
    return object ? function(object) : nullptr;
}

}  // namespace pb

using pb::Ref;
