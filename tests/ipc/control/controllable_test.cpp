// What the owner of a controllable sees without a client. tests/system/ipc_control_test.py has the rest.

#include <ipc/ipc.h>

#include <pb/pb_signal.h>
#include <pb/pb_store.h>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

// Only the request feature is given, so state, update and termination calls each have to abort.
// The expected text is part of the abort message.
TEST(Controllable, AbortsOnAFeatureThatItLacks) {
    const Ref backend = pbStoreCreate();
    const Ref controllable =
        ipcControllableCreateCstr("PLAIN", -1, IPC_CONTROLLABLE_FEATURE_REQUEST, backend.obj(), nullptr);
    EXPECT_ABORT(ipcControllableSetState(controllable, backend), "ipcControllableFeatures");
    EXPECT_ABORT(ipcControllableSetUpdated(controllable), "ipcControllableFeatures");
    EXPECT_ABORT(ipcControllableIsTerminating(controllable), "ipcControllableFeatures");
}

TEST(Controllable, AnnouncesItsEndAndLetsGoOfItsBackend) {
    const Ref backend = pbSignalCreate();
    // The second -1 sets every feature bit, so none of the calls below aborts for lack of a
    // feature.
    const Ref controllable = ipcControllableCreateWcstr(L"wide", -1, -1, backend.obj(), nullptr);
    const Ref updated = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(updated);
    ipcControllableUpdateAddSignalable(controllable, signalable);
    EXPECT_FALSE(pbSignalAsserted(updated));
    // The test holds one reference to the backend and the controllable another. After the halt
    // only the test's own is left, which the last check shows.
    EXPECT_TRUE(pb::isShared(backend.get()));

    ipcControllableHalt(controllable);
    EXPECT_TRUE(pbSignalAsserted(updated));
    EXPECT_TRUE(ipcControllableEnd(controllable));
    // Halting by the owner is an end, but does not count as a request to terminate.
    EXPECT_FALSE(ipcControllableIsTerminating(controllable));
    EXPECT_FALSE(pb::isShared(backend.get()));
}

}  // namespace
