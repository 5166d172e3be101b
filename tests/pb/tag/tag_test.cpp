/*
 * Checks tag sets and what is built on them: matching, rewriting and definitions. Most tests write
 * sets as text and compare them as text, which works because a set lists its tags sorted and
 * without duplicates. Matches and rewrites are also stored and restored, and must come back equal.
 */
#include <pb/pb_tag_definition_set.h>
#include <pb/pb_tag_match.h>
#include <pb/pb_tag_rewrite.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

Ref<PbTagSet> tags(const char* text) {
    return pbTagSetDecode(pb::string(text));
}

std::string textOf(const Ref<PbTagSet>& set) {
    return pb::utf8(Ref(pbTagSetToString(set)));
}

TEST(TagSet, DecodingKeepsOnlyTags) {
    EXPECT_EQ(textOf(tags(" beta  alpha beta Alpha 9lives a\tb my___Tag my___tag")), "alpha beta my___Tag");
    // Decoding skips what is no tag, whereas setting the same text directly is misuse and aborts.
    Ref set = tags("");
    EXPECT_ABORT(pbTagSetSetTag(set.slot(), pb::string("Alpha")), "pbTagOk( tag )");
}

TEST(TagSet, AlgebraLeavesOtherHoldersAloneAndTakesTheSetItself) {
    const struct {
        void (*operation)(PbTagSet**, PbTagSet*);
        const char *withOther, *withItself;
    } cases[] = {{pbTagSetInclude, "a b c", "a b"}, {pbTagSetExclude, "a", ""}, {pbTagSetIntersect, "b", "a b"}};
    for (const auto& [operation, withOther, withItself] : cases) {
        Ref held = tags("a b");
        // Both variables hold the same set at first. The operation gets the slot of one, so that
        // it can put a changed set there while the other still reads "a b".
        Ref changed = held;
        operation(changed.slot(), tags("b c"));
        EXPECT_EQ(textOf(changed), withOther);
        EXPECT_EQ(textOf(held), "a b");
        // Here the set is both the target and the argument, so changing it must not disturb
        // reading it: excluding a set from itself leaves nothing.
        operation(held.slot(), held);
        EXPECT_EQ(textOf(held), withItself);
    }
    EXPECT_TRUE(pbTagSetDisjoint(tags("a"), tags("b")));
}

TEST(TagMatch, EachTypeCountsTheCommonTags) {
    const struct {
        int64_t type;
        bool none, one, both;
    } cases[] = {
        {PB_TAG_MATCH_TYPE_OR, false, true, true},
        {PB_TAG_MATCH_TYPE_XOR, false, true, false},
        {PB_TAG_MATCH_TYPE_AND, false, false, true},
        {PB_TAG_MATCH_TYPE_NOT, true, false, false},
    };
    for (const auto& [type, none, one, both] : cases) {
        Ref match = pbTagMatchCreate();
        pbTagMatchSetType(match.slot(), type);
        // A match without tags of its own accepts any set, whatever its type.
        EXPECT_TRUE(pbTagMatchTryMatch(match, tags("c")));
        pbTagMatchSetTagSet(match.slot(), tags("a b"));
        // The three sets share none, one and both of the tags a and b; the extra c must not count.
        // XOR accepts one common tag but not two.
        EXPECT_EQ(pbTagMatchTryMatch(match, tags("c")), none) << type;
        EXPECT_EQ(pbTagMatchTryMatch(match, tags("a c")), one) << type;
        EXPECT_EQ(pbTagMatchTryMatch(match, tags("a b c")), both) << type;
        EXPECT_TRUE(pbTagMatchEquals(match, Ref(pbTagMatchRestore(Ref(pbTagMatchStore(match))))));
    }
}

TEST(TagRewrite, EachOperationWithAndWithoutClear) {
    const struct {
        int64_t type;
        bool clear;
        const char *fromAB, *fromB;
    } cases[] = {
        {PB_TAG_REWRITE_OPERATION_TYPE_SET, false, "a b", "a b"},
        {PB_TAG_REWRITE_OPERATION_TYPE_SET, true, "a", "a"},
        {PB_TAG_REWRITE_OPERATION_TYPE_DELETE, false, "b", "b"},
        {PB_TAG_REWRITE_OPERATION_TYPE_DELETE, true, "", ""},
        {PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH, false, "a b", "b"},
        {PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH, true, "a", ""},
    };
    // The operation concerns tag a, and clear drops all other tags. Passing a through keeps it
    // only if it was there: with clear, "a b" becomes "a" but "b" becomes empty, while setting
    // gives "a" for both.
    for (const auto& [type, clear, fromAB, fromB] : cases) {
        Ref rewrite = pbTagRewriteCreate();
        pbTagRewriteSetClear(rewrite.slot(), clear);
        pbTagRewriteSetOperation(rewrite.slot(), Ref(pbTagRewriteOperationCreate(type, pb::string("a"))));
        EXPECT_EQ(textOf(pbTagRewriteApply(rewrite, tags("a b"))), fromAB);
        EXPECT_EQ(textOf(pbTagRewriteApply(rewrite, tags("b"))), fromB);
        EXPECT_TRUE(pbTagRewriteEquals(rewrite, Ref(pbTagRewriteRestore(Ref(pbTagRewriteStore(rewrite))))));
    }
}

TEST(TagDefinitions, RestoreKeepsWhatIsValidAndTheLastForATag) {
    // The later printer replaces the earlier one as a whole, so the old comment is gone. An
    // invalid color costs fax only that value, while an invalid tag or an element that is no store
    // is dropped entirely.
    const Ref set = pbTagDefinitionSetRestore(test::store(R"(definitions [
        { tag printer
          comment old }
        { tag printer
          color 3 }
        { tag fax
          color purple
          comment "by the door" }
        { tag Printer }
        text ])"));
    // The definitions come out ordered by tag, and the color given as 3 is written by its name.
    EXPECT_STORE(Ref(pbTagDefinitionSetStore(set)), R"(definitions [
        { tag fax
          comment "by the door" }
        { tag printer
          color PB_TAG_COLOR_GREEN } ])");
}

}  // namespace
