/// Defining classes in C++.
///
/// A class is a struct that derives from pb::Object first and has no virtual functions. Its members own what it
/// holds, so its destructor is the sort's free function. Two optional members complete the sort:
///
///     int64_t compare(const T& other) const;   // -1, 0 or 1; without it, objects are equal only to themselves
///     PB_NEW(PbString) toString() const;
///
/// A public class is declared with PB_DECLARE_CLASS and defined with PB_DEFINE_CLASS. A private one only names its
/// sort: `static constexpr char sortName[] = "IPC___SERVER_IMP";`.
#pragma once

#include <pb/pb_mem.h>
#include <pb/pb_module.h>
#include <pb/pb_sort.h>

#include <new>

// The build names the module that a file belongs to. Sorts of hosts and tests belong to none.
#ifdef PB_THIS_MODULE
#define PB___THIS_MODULE_OBJECT PB_CONCAT(PB_THIS_MODULE, ___module)
PB_EXPORT PbModule PB___THIS_MODULE_OBJECT;
#define PB___SORT_OWNER (&PB___THIS_MODULE_OBJECT)
#else
#define PB___SORT_OWNER nullptr
#endif

namespace pb {

/// The object header as a base class. A copy of an object gets a header of its own.
///
/// A constructor may set the size of what the object owns, and must not retain it; these two fields start at zero.
/// Bringing the object to life writes all the others, so that creation does not clear the header twice.
template <class T>
class Object {
public:
    Object() { clear(); }
    Object(const Object&) { clear(); }
    Object& operator=(const Object&) { return *this; }

private:
    void clear() {
        header_.retainCount = 0;
        header_.dbgAllocationSize = 0;
    }

    PbObj header_;
};

namespace detail {

template <class T>
consteval PbSort describeSort(const char* name) {
    static_assert(std::is_base_of_v<Object<T>, T> && !std::is_polymorphic_v<T>, "the header must come first");
    PbSort sort = PB_SORT_DESCRIPTOR(PB___SORT_OWNER, name, nullptr, nullptr, nullptr);
    if constexpr (!std::is_trivially_destructible_v<T>) {
        sort.freeFunc = [](PbObj* self) { reinterpret_cast<T*>(self)->~T(); };
    }
    if constexpr (requires(T & self) { self.compare(self); }) {
        sort.compareFunc = [](PbObj* a, PbObj* b) -> int64_t {
            return reinterpret_cast<T*>(a)->compare(*reinterpret_cast<T*>(b));
        };
    }
    if constexpr (requires(T & self) { self.toString(); }) {
        sort.toStringFunc = [](PbObj* self) -> New<PbString> { return reinterpret_cast<T*>(self)->toString(); };
    }
    return sort;
}

template <class T>
constinit inline PbSort privateSort = describeSort<T>(T::sortName);

}  // namespace detail

template <class T>
PbSort* sortOf() {
    if constexpr (requires(T * object) { pb___SortOf(object); }) {
        return pb___SortOf(static_cast<T*>(nullptr));
    } else {
        return &detail::privateSort<T>;
    }
}

/// A new object, from the arguments of a constructor or, for an aggregate, from its leading members.
/// It becomes an object only once it is constructed: a constructor must not hand out `this`.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* block = pbMemAlloc(sizeof(T));
    T* object;
    if constexpr (std::is_aggregate_v<T> && !(sizeof...(Args) == 1 && (std::is_same_v<Args, const T&> && ...))) {
        object = new (block) T{{}, std::forward<Args>(args)...};
    } else {
        object = new (block) T(std::forward<Args>(args)...);
    }
    Ref<PbObj> adopted = pb___ObjAdopt(obj(object), sizeof(T), sortOf<T>());
    return Ref<T>::adopt(reinterpret_cast<T*>(adopted.leak()));
}

/// A new object with the members of another.
template <class T>
Ref<T> copy(const T* source) {
    PB_ASSERT(source);
    return make<T>(*source);
}

/// The first step of a copy-on-write setter: makes the caller the value's only holder, and returns it for changing.
/// An argument that may be the value itself must be held in a Ref before this call.
template <class T>
T& unshare(T** value) {
    PB_ASSERT(value);
    PB_ASSERT(*value);
    if (isShared(*value)) {
        assign(value, copy(*value));
    }
    return **value;
}

/// Whether the object is there and of the class.
template <class T>
bool is(PbObj* object) {
    return object && pbObjSort(object) == sortOf<T>();
}

/// The checked down-cast. Null stays null; an object of another class aborts.
template <class T>
T* as(PbObj* object) {
    PB_ASSERT_WITH_MESSAGE(!object || is<T>(object), "stdfunc from", "!obj || pbObjSort(obj)==sort");
    return reinterpret_cast<T*>(object);
}

template <class T>
T* as(const Ref<PbObj>& kept) {
    return as<T>(kept.get());
}

template <class T>
Ref<T> as(New<PbObj>&& fresh) {
    return Ref<T>::adopt(as<T>(Ref(std::move(fresh)).leak()));
}

/// -1, 0 or 1: numbers by value, objects by the total order with null first.
template <class T>
int64_t compare(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

template <class T>
int64_t compare(const Ref<T>& a, const Ref<T>& b) {
    return a && b ? pbObjCompare(a.obj(), b.obj()) : compare(a != nullptr, b != nullptr);
}

/// Orders the keys of a `std::map` or `std::set` of objects as a dictionary would.
struct ObjectOrder {
    template <class T>
    bool operator()(const Ref<T>& a, const Ref<T>& b) const {
        return compare(a, b) < 0;
    }
};

/// Compares member by member: `pb::compareBy(*this, other, &InTcpAddress::address, &InTcpAddress::port)`.
template <class T, class... Members>
int64_t compareBy(const T& a, const T& b, Members... members) {
    int64_t order = 0;
    (void)(((order = compare(a.*members, b.*members)) != 0) || ...);
    return order;
}

/// Equality of two objects that may be null.
inline bool equal(PbObj* a, PbObj* b) {
    return a == b || (a && b && pbObjCompare(a, b) == 0);
}

template <class T>
bool equal(const Ref<T>& a, std::type_identity_t<T>* b) {
    return equal(a.obj(), obj(b));
}

}  // namespace pb

#define PB___SORT_SYMBOL(NAME) PB_CONCAT(PB_THIS_PREFIX, ___sort_##NAME)

/// Defines the descriptor of a public class and its eight standard operations.
#define PB_DEFINE_CLASS(Type, prefix, NAME)                                                 \
    static constinit PbSort PB___SORT_SYMBOL(NAME) = pb::detail::describeSort<Type>(#NAME); \
    PB_DEFINE_STANDARD_OPERATIONS(Type, prefix, PB___SORT_SYMBOL(NAME))

/// `create`, a value whose members have their defaults, and `createFrom`, a copy of another:
/// `PB_DEFINE_CREATE(InDnsMessage, inDnsMessageCreate, inDnsMessageCreateFrom);`. Their declarations differ in
/// signature, so names of another class or swapped do not compile.
#define PB_DEFINE_CREATE(Type, create, createFrom) \
    PB_NEW(Type) create() {                        \
        return pb::make<Type>();                   \
    }                                              \
    PB_NEW(Type) createFrom(Type* source) {        \
        return pb::copy(source);                   \
    }                                              \
    static_assert(true, "wants a semicolon")

#define PB_DEFINE_STANDARD_OPERATIONS(Type, prefix, descriptor)                       \
    PbSort* prefix##Sort() {                                                          \
        return &descriptor;                                                           \
    }                                                                                 \
    PB_NEW(Type) prefix##Retain(Type* obj) {                                          \
        PB_ASSERT_WITH_MESSAGE(obj, "stdfunc retain", "obj");                         \
        return obj;                                                                   \
    }                                                                                 \
    void prefix##Release(Type* obj) {                                                 \
        PB_ASSERT_WITH_MESSAGE(obj, "stdfunc release", "obj");                        \
        pb::detail::release(pb::obj(obj));                                            \
    }                                                                                 \
    PbObj* prefix##Obj(Type* obj) {                                                   \
        return pb::obj(obj);                                                          \
    }                                                                                 \
    Type* prefix##From(PbObj* obj) {                                                  \
        PB_ASSERT_WITH_MESSAGE(!obj || pbObjSort(obj) == &descriptor, "stdfunc from", \
                               "!obj || pbObjSort(obj)==&" PB_STRINGIFY(descriptor)); \
        return reinterpret_cast<Type*>(obj);                                          \
    }                                                                                 \
    PB_NEW(PbString) prefix##ToString(Type* obj) {                                    \
        PB_ASSERT_WITH_MESSAGE(obj, "stdfunc tostring", "obj");                       \
        return pbObjToString(pb::obj(obj));                                           \
    }                                                                                 \
    int64_t prefix##Compare(Type* objA, Type* objB) {                                 \
        PB_ASSERT_WITH_MESSAGE(objA, "stdfunc compare a", "objA");                    \
        PB_ASSERT_WITH_MESSAGE(objB, "stdfunc compare b", "objB");                    \
        return pbObjCompare(pb::obj(objA), pb::obj(objB));                            \
    }                                                                                 \
    bool prefix##Equals(Type* objA, Type* objB) {                                     \
        return pbObjCompare(pb::obj(objA), pb::obj(objB)) == 0;                       \
    }                                                                                 \
    static_assert(true, "wants a semicolon")
