/*
 * Checks how a message combines its parts into text, which levels it accepts, and what a message
 * sink keeps track of while it writes. The sink under test hands messages to a callback that
 * refuses one particular text, so that a failure can be placed at will.
 */
#include <pb/pb_message_sink.h>
#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

TEST(Message, JoinsLocationLevelAndText) {
    const Ref here = pbLocationCreateWithDescription(pb::string("here"));
    // Only warnings and errors name their level. An error without text is just "error", with no
    // colon behind it.
    const struct {
        int64_t level;
        PbLocation* location;
        const char* text;
        const char* expected;
    } cases[] = {
        {PB_MESSAGE_LEVEL_DECORATIVE, nullptr, "--", "--"},
        {PB_MESSAGE_LEVEL_NORMAL, nullptr, "", ""},
        {PB_MESSAGE_LEVEL_NORMAL, here, "100%", "here: 100%"},
        {PB_MESSAGE_LEVEL_WARNING, here, "odd", "here: warning: odd"},
        {PB_MESSAGE_LEVEL_ERROR, nullptr, "bad", "error: bad"},
        {PB_MESSAGE_LEVEL_ERROR, nullptr, "", "error"},
    };
    for (const auto& c : cases) {
        const Ref message = pbMessageCreateCstr(c.level, c.location, c.text, -1);
        EXPECT_EQ(pb::utf8(Ref(pbMessageToString(message))), c.expected);
    }
}

TEST(Message, TakesOnlyTheFourLevels) {
    Ref message = pbMessageCreateCstr(PB_MESSAGE_LEVEL_ERROR, nullptr, "", -1);
    // One above the highest level and, below, -1 lie just outside the range at either end; both
    // must fail the same check.
    EXPECT_ABORT(Ref tooHigh = pbMessageCreateCstr(PB_MESSAGE_LEVEL_ERROR + 1, nullptr, "", -1),
                 "PB_MESSAGE_LEVEL_OK( lvl )");
    EXPECT_ABORT(pbMessageSetLevel(message.slot(), -1), "PB_MESSAGE_LEVEL_OK( lvl )");
    EXPECT_ABORT(Ref name = pbMessageLevelToString(-1), "PB_MESSAGE_LEVEL_OK( lvl )");
}

TEST(MessageSink, RemembersTheHighestLevelEvenOfWhatItCouldNotWrite) {
    const Ref sink = pb___MessageSinkCreate(
        [](PbObj*, PbMessage* message) { return pb::utf8(Ref(pbMessageText(message))) != "refused"; },
        [](PbObj*) { return true; }, nullptr);

    EXPECT_TRUE(pbMessageSinkWriteCstr(sink, PB_MESSAGE_LEVEL_DECORATIVE, nullptr, "--", -1));
    // A decorative message does not take the level below normal.
    EXPECT_EQ(pbMessageSinkLevel(sink), PB_MESSAGE_LEVEL_NORMAL);
    EXPECT_TRUE(pbMessageSinkWriteFormatCstr(sink, PB_MESSAGE_LEVEL_WARNING, nullptr, "%i", -1, int64_t{1}));
    // A lower level after a warning must not bring the sink's level down.
    EXPECT_TRUE(pbMessageSinkWriteCstr(sink, PB_MESSAGE_LEVEL_NORMAL, nullptr, "fine", -1));
    EXPECT_EQ(pbMessageSinkLevel(sink), PB_MESSAGE_LEVEL_WARNING);

    Ref messages = pbVectorCreate();
    // The refused message comes first, so the error behind it is never written. Its level counts
    // all the same, while the number of messages written stays at the three from the single calls.
    pbVectorAppendObj(messages.slot(), Ref(pbMessageCreateCstr(PB_MESSAGE_LEVEL_NORMAL, nullptr, "refused", -1)).obj());
    pbVectorAppendObj(messages.slot(), Ref(pbMessageCreateCstr(PB_MESSAGE_LEVEL_ERROR, nullptr, "late", -1)).obj());
    EXPECT_FALSE(pbMessageSinkWriteMessages(sink, messages));
    EXPECT_TRUE(pbMessageSinkError(sink));
    EXPECT_EQ(pbMessageSinkMessagesWritten(sink), 3);
    EXPECT_EQ(pb::utf8(Ref(pbMessageLevelToString(pbMessageSinkLevel(sink)))), "PB_MESSAGE_LEVEL_ERROR");
}

}  // namespace
