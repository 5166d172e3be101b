/// Running a member function of an object as a process or a thread. An active object starts like this:
///
///     void StackImp::start() {  // not the constructor, which must not hand out `this`
///         process_ = pb::process<&StackImp::run>(this, "in___StackImpProcessFunc");
///         signalable_ = pbSignalableCreateWithProcess(process_);
///         timer_ = pbTimerCreateWithProcess(process_);
///         pbProcessSchedule(process_);
///     }
///
/// The process and the object then hold each other, until the object's public handle calls `pbProcessHalt`.
#pragma once

#include <pb/pb_alert.h>
#include <pb/pb_alertable.h>
#include <pb/pb_process.h>
#include <pb/pb_signal.h>
#include <pb/pb_signalable.h>
#include <pb/pb_thread.h>
#include <pb/pb_timer.h>
#include <pb/cxx/monitor.hpp>
#include <pb/cxx/object.hpp>

namespace pb {
namespace detail {

template <class T>
T* classOfMember(void (T::*)());

template <auto member>
using OwnerOf = std::remove_pointer_t<decltype(classOfMember(member))>;

}  // namespace detail

/// A member function as a PbProcessFunc or a PbSignalFunc, whose argument is the object.
template <auto member>
void callMember(PbObj* object) {
    (as<detail::OwnerOf<member>>(object)->*member)();
}

/// An idle process of low priority.
template <auto member>
Ref<PbProcess> process(detail::OwnerOf<member>* object, const char* name) {
    return pb___ProcessCreate(PB_PROCESS_PRIORITY_LOW, callMember<member>, obj(object), name);
}

/// An idle process on a domain of the caller's.
template <auto member>
Ref<PbProcess> process(detail::OwnerOf<member>* object, const char* name, PbProcessDomain* domain) {
    return pb___ProcessCreateWithDomain(domain, callMember<member>, obj(object), name);
}

/// A running thread that holds the object until the member function returns, or null.
template <auto member>
Ref<PbThread> trySpawn(detail::OwnerOf<member>* object, PbString* name, int64_t priority = PB_THREAD_PRIORITY_NORMAL) {
    const auto threadFunc = [] {
        const Ref thread = pbThreadThis();
        const Ref argument = pbThreadUnlatchArgument(thread);
        callMember<member>(argument);
    };
    return pbThreadTrySpawn(name, priority, threadFunc, obj(object));
}

/// Announces a change: asserts an update signal, and leaves a fresh one in its place for the next change.
inline void assertAndRenew(Ref<PbSignal>& signal) {
    pbSignalAssert(std::exchange(signal, Ref(pbSignalCreate())));
}

}  // namespace pb
