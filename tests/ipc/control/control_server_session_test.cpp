// What a connection keeps of its control sessions. tests/system/ipc_control_test.py drives the functions themselves.

#include <ipc/ipc.h>

#include <pb/pb_dict.h>
#include <pb/pb_encoder.h>
#include <pb/pb_signal.h>
#include <pb/pb_sort.h>
#include <pb/cxx/buffer.hpp>

#include <gtest/gtest.h>

#include "ipc/server/local_server.hpp"
#include "support/wait.hpp"

namespace {

/// [Int 0][Id session][Id controllable] to start a session, [Id session] for the other functions.
std::string controlPayload(PbIdentifier* session, PbIdentifier* controllable = nullptr) {
    const Ref encoder = pbEncoderCreate();
    if (controllable) {
        pbEncoderEncodeInt(encoder, 0);
    }
    pbEncoderEncodeIdentifier(encoder, session);
    if (controllable) {
        pbEncoderEncodeIdentifier(encoder, controllable);
    }
    return std::string(pb::byteText(Ref(pbEncoderBuffer(encoder))));
}

/// The type of the answer.
char call(IpcTransportChannel* channel, std::string_view function, const std::string& payload) {
    test::sendMessage(channel, test::requestMessage(0, function, payload));
    return test::receiveMessage(channel).at(0);
}

/// The dictionaries that are held, where the empty one, which all empty dictionaries share, counts once for each
/// holder. Between calls, only servers and their connections keep any in this program.
int64_t heldDictionaries() {
    const Ref empty = pbDictCreate();
    const int64_t holdersOfEmpty = pb___RetainCountValue(&pb::obj(empty.get())->retainCount) - 1;
    return pbSortObjects(pbDictSort()) - 1 + holdersOfEmpty;
}

TEST(ControlServerSession, LeavesNoDirectoryOnAConnectionOnceItsLastSessionStops) {
    const int64_t initial = heldDictionaries();
    Ref server = ipcServerCreate(test::localServerOptions(), nullptr);
    ASSERT_TRUE(test::waitUntilUp(server));
    Ref channel = test::openChannel();
    const Ref controllable = ipcControllableCreateCstr("TEST", -1, 0, Ref(pbSignalCreate()).obj(), nullptr);
    const Ref controllableIdentifier = ipcControllableIdentifier(controllable);
    const Ref first = pbIdentifierCreate();
    const Ref second = pbIdentifierCreate();
    // Once the connection has answered, the server has made all that it keeps of it.
    ASSERT_EQ(call(channel, "ipcControlStop", controlPayload(first)), '\3');
    const int64_t before = heldDictionaries();

    ASSERT_EQ(call(channel, "ipcControlStart", controlPayload(first, controllableIdentifier)), '\2');
    ASSERT_EQ(call(channel, "ipcControlStart", controlPayload(second, controllableIdentifier)), '\2');
    EXPECT_EQ(heldDictionaries(), before + 1);
    ASSERT_EQ(call(channel, "ipcControlStop", controlPayload(first)), '\2');
    EXPECT_EQ(heldDictionaries(), before + 1);
    ASSERT_EQ(call(channel, "ipcControlStop", controlPayload(second)), '\2');
    EXPECT_EQ(heldDictionaries(), before);

    // A server lets go of its connections after it is released, and a test that ran next would count them too.
    channel = nullptr;
    server = nullptr;
    EXPECT_TRUE(test::waitUntil([&] { return heldDictionaries() == initial; }));
}

}  // namespace
