/// How a step that TCP and UDP share reports its failure: on its caller's stream, in a text that the caller writes
/// whole and that names the caller.
#pragma once

#include <in/in_address.h>
#include <unix/unix.h>
#include <tr/cxx/stream.hpp>

namespace in {

/// For a system call that has just set errno; `%~s` takes the reason.
using CallFailedText = pb::Format<PB_NEW(PbString)>;

/// For a stack that is down or has no address; `%b` takes whether it is up, `%o` its address.
using StackDownText = pb::Format<bool, Ref<InAddress>>;

inline void traceCallFailed(const tr::Stream& trace, CallFailedText text) {
    trace.failure(text, unixErrorErrnoToString());
}

}  // namespace in
