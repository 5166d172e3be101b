/*
 * Runs small sets of tools by name and compares everything they say, and their result, as one
 * string. Each test takes its tools from someTools and passes them to run, which builds the
 * arguments and gathers the messages through a sink into a Transcript.
 */
#include <pb/pb_tool_switch.h>

#include <pb/pb_vector.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

// An object of the library, since the sink hands its closure back to the callbacks as a PbObj.
struct Transcript : pb::Object<Transcript> {
    static constexpr char sortName[] = "TEST___TRANSCRIPT";

    std::string text;
};

/// The messages and then the result, separated by bars.
std::string run(PbToolSwitch* tools, std::initializer_list<const char*> words) {
    Ref argv = pbVectorCreate();
    for (const char* word : words) {
        pbVectorAppendStringCstr(argv.slot(), word, -1);
    }
    const auto write = [](PbObj* transcript, PbMessage* message) {
        pb::as<Transcript>(transcript)->text += pb::utf8(Ref(pbMessageToString(message))) + "|";
        return true;
    };
    const Ref transcript = pb::make<Transcript>();
    const Ref out = pb___MessageSinkCreate(
        write, [](PbObj*) { return true; }, transcript.obj());

    const bool result = pbToolSwitchRunTool(tools, argv, out, nullptr);
    // The tool sees the arguments without its own name, yet the caller's vector must keep them
    // all.
    EXPECT_EQ(pbVectorLength(argv), std::ssize(words));
    return transcript->text + (result ? "true" : "false");
}

Ref<PbToolSwitch> someTools() {
    Ref tools = pbToolSwitchCreate();
    pbToolSwitchSetToolCstr(tools.slot(), "stop", -1,
                            [](PbVector*, PbMessageSink* out, PbSignal*) { return pb::fail(out, "not running"); });
    pbToolSwitchSetToolWcstr(tools.slot(), L"start", -1,
                             [](PbVector* argv, PbMessageSink* out, PbSignal*) { return pb::say(out, "%o", argv); });
    // A tool without a function can be chosen too: it says nothing and succeeds.
    pbToolSwitchSetToolCstr(tools.slot(), "startle", -1, nullptr);
    return tools;
}

TEST(ToolSwitch, ChoosesByNameOrUniquePrefix) {
    const Ref tools = someTools();
    // A full name wins although it also begins "startle"; "startl" fits only one tool.
    EXPECT_EQ(run(tools, {"start", "a", "b"}), "<a, b>|true");
    EXPECT_EQ(run(tools, {"sto"}), "error: not running|false");
    EXPECT_EQ(run(tools, {"startl"}), "true");
}

TEST(ToolSwitch, ListsTheToolsWhenItCannotChoose) {
    const Ref tools = someTools();
    const std::string list = "|<start, startle, stop>|false";
    EXPECT_EQ(run(tools, {}), "error: missing argument" + list);
    EXPECT_EQ(run(tools, {"sta"}), "error: sta: ambiguous" + list);
    // The empty word begins every name, so it is ambiguous and not missing.
    EXPECT_EQ(run(tools, {""}), "error: : ambiguous" + list);
    // The word must reach the message as text and never as a format.
    EXPECT_EQ(run(tools, {"%s"}), "error: %s: invalid argument" + list);
    EXPECT_EQ(run(tools, {"stopped"}), "error: stopped: invalid argument" + list);
    EXPECT_EQ(run(Ref(pbToolSwitchCreate()), {}), "error: missing argument|false");
}

TEST(ToolSwitch, IsAValue) {
    const Ref original = someTools();
    Ref changed = original;
    pbToolSwitchDelToolCstr(changed.slot(), "start", -1);
    // With "start" gone from the copy, "sta" can only mean "startle", whose missing function
    // leaves just the result.
    EXPECT_EQ(run(changed, {"sta"}), "true");
    EXPECT_FALSE(pbToolSwitchHasToolCstr(changed, "start", -1));
    EXPECT_TRUE(pbToolSwitchHasToolCstr(original, "start", -1));
}

}  // namespace
