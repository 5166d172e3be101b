/*
 * Runs the execute tool inside the test process and compares all that it says, together with its
 * result. Two commands are registered for it, one that repeats its arguments and one that fails.
 * Access records saved to files point the tool at a scripted server, at a port where nothing
 * listens, or at a file with the wrong owner.
 */
#include <ipc/ipc.h>

#include <pb/pb_message_sink.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ipc/client/scripted_server.hpp"
#include "support/store.hpp"

namespace {

// The message sink hands its callbacks a PbObj as closure, so the collected text has to live in an
// object of that kind.
struct Transcript : pb::Object<Transcript> {
    static constexpr char sortName[] = "TEST_TRANSCRIPT";
    std::string text{};
};

/// What the tool says, and then its result.
std::string execute(const std::vector<std::string>& arguments) {
    const Ref transcript = pb::make<Transcript>();
    const auto write = [](PbObj* closure, PbMessage* message) {
        pb::as<Transcript>(closure)->text += pb::utf8(Ref(pbMessageText(message))) + "; ";
        return true;
    };
    const Ref out = pb___MessageSinkCreate(
        write, [](PbObj*) { return true; }, transcript.obj());

    Ref argv = pbVectorCreate();
    // The first element is the tool's own name, and the arguments proper follow it.
    pbVectorAppendString(argv.slot(), pb::string("execute"));
    for (const std::string& argument : arguments) {
        pbVectorAppendString(argv.slot(), pb::string(argument));
    }
    const bool succeeded = pbModuleRunPersonality(ipcModule(), argv, out, nullptr);
    return transcript->text + (succeeded ? "true" : "false");
}

bool repeatArguments(PbObj*, IpcClientSession* session, PbVector* argv, PbMessageSink* out, PbSignal*) {
    for (PbString* argument : pb::elements<PbString>(argv)) {
        pb::say(out, "%s", argument);
    }
    // The result of the command becomes that of the tool, so "true" at the end also proves that
    // the session was active.
    return ipcClientSessionActive(session);
}

bool refuse(PbObj*, IpcClientSession*, PbVector*, PbMessageSink* out, PbSignal*) {
    return pb::fail(out, "refused");
}

Ref<IpcAccess> accessTo(int64_t port) {
    Ref access = ipcAccessRestore(test::store("transport IPC_TRANSPORT_TCP \n address 127.0.0.1"));
    ipcAccessSetPort(access.slot(), port);
    return access;
}

TEST(ExecuteTool, RunsTheNamedCommandOnALiveSessionOrSaysWhyNot) {
    const Ref repeating = ipcExecuteCreateCstr("testRepeat", -1, repeatArguments, nullptr);
    const Ref refusing = ipcExecuteCreateCstr("testRefuse", -1, refuse, nullptr);
    // It says which server to trust, so one that another user could have written is not read.
    ASSERT_EQ(mkdir("/tmp/private", 0700), 0);
    // Nothing is expected to listen on port 1, so this record loads well and only the connection
    // fails.
    ASSERT_TRUE(ipcAccessSaveToFile(accessTo(1), pb::path("/tmp/private/dead")));
    ASSERT_TRUE(ipcAccessSaveToFile(accessTo(1), pb::path("/tmp/private/theirs")));
    // The content equals that of "dead". The different message shows that the owner is checked
    // before any attempt to connect.
    ASSERT_EQ(chown("/tmp/private/theirs", 65534, 65534), 0);

    // A unique beginning of a name is enough: "testRef" fits only testRefuse, while "testRe" fits
    // both commands. An option behind the command name belongs to the command, so --access-file is
    // repeated there instead of being read by the tool.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"testRepeat", "--access-file", "-x", "y"}, "--access-file; -x; y; true"},
        {{"testRef"}, "refused; false"},
        {{"testRe"}, "command name ambiguous; false"},
        {{"testOther"}, "no such command; false"},
        {{"TestRepeat"}, "TestRepeat: invalid command; false"},
        {{}, "command expected; false"},
        {{"--access-file", "/tmp/private/absent", "testRepeat"},
         "failed to load access file: [/tmp/private/absent]: no such file; false"},
        {{"--access-file", "/tmp/private/theirs", "testRepeat"},
         "failed to load access file: [/tmp/private/theirs]: it belongs to another user; false"},
        {{"--access-file", "/tmp/private/dead", "testRepeat"}, "failed to connect; false"},
    };
    for (const auto& [arguments, expected] : cases) {
        const test::ScriptedServer server;
        // Cases without --access-file use this saved record. It is written anew each time, as
        // every server has its own port.
        ASSERT_TRUE(ipcAccessSave(accessTo(server.port())));
        EXPECT_EQ(execute(arguments), expected);
    }
}

}  // namespace
