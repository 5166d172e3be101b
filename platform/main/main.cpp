/*
 * Keeps one signal for the whole process, which mainTerminate() asserts and mainTerminateSignal()
 * hands out. It exists only from the module's startup to its shutdown.
 */
#include <main/main.h>

#include <pb/pb_signal.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/module.hpp>

namespace {

constinit pb::Global<PbSignal> terminateSignal;

bool startup() {
    terminateSignal = pbSignalCreate();
    return true;
}

void shutdown() {
    terminateSignal = nullptr;
}

}  // namespace

PB_DEFINE_MODULE("Host Termination", "0.0", "pb", "", .startup = startup, .shutdown = shutdown);

void mainTerminate() {
    pbSignalAssert(terminateSignal);
}

PB_NEW(PbSignal) mainTerminateSignal() {
    return terminateSignal.get();
}
