/*
 * Checks PbDict against a std::map that receives the same edits, then covers duplicate keys, mixed
 * key types, object identity and misuse. Modelled pairs the dictionary with its map; its methods
 * change both and agrees compares them. Assigning one Modelled to another shares the dictionary,
 * so later edits of one must leave the other as it was. The dice have a fixed seed, so a failing
 * step number can be reproduced.
 */
#include <pb/cxx/dict.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "containers.hpp"
#include "support/abort.hpp"

namespace {

using namespace test;
using Model = std::map<int64_t, int64_t>;
using Pairs = std::vector<std::pair<int64_t, int64_t>>;

/// A dictionary and what it should hold.
struct Modelled {
    Ref<PbDict> dict = pbDictCreate();
    Model model;

    // The map iterates in key order, so this checks the order of the dictionary's entries as well
    // as their content.
    bool agrees() const {
        Pairs pairs;
        for (const auto [key, value] : pb::entries<PbBoxedInt, PbBoxedInt>(dict)) {
            pairs.emplace_back(pbBoxedIntValue(key), pbBoxedIntValue(value));
        }
        return pairs == Pairs(model.begin(), model.end());
    }

    void editRandomly(Dice& dice, int64_t key) {
        const int64_t value = dice.upTo(20);
        if (dice.oneIn(40)) {
            // The value is boxed anew, so the last argument asks for comparison by value; by
            // identity the entries would not match.
            pbDictDelValue(dict.slot(), box(value), true);
            std::erase_if(model, [&](const auto& entry) { return entry.second == value; });
        } else if (dice.oneIn(4)) {
            pbDictDelIntKey(dict.slot(), key);
            model.erase(key);
        } else {
            pbDictSetIntKey(dict.slot(), key, box(value));
            model[key] = value;
        }
    }

    /// The source is borrowed, so that it may be this dictionary, held by nobody else.
    void combineRandomly(Dice& dice, PbDict* source, Model other) {
        const bool replace = dice.oneIn(2);
        // The parameter other is a copy, so it stays whole while model is being erased, even when
        // the source is this same dictionary.
        const auto inOther = [&](const auto& entry) { return other.contains(entry.first); };
        EXPECT_EQ(pbDictDisjoint(dict, source), std::ranges::none_of(model, inOther));
        switch (dice.upTo(2)) {
        case 0:
            pbDictInclude(dict.slot(), source, replace);
            model.insert(other.begin(), other.end());
            break;
        case 1:
            pbDictIntersect(dict.slot(), source, replace);
            std::erase_if(model, std::not_fn(inOther));
            break;
        default:
            pbDictExclude(dict.slot(), source);
            std::erase_if(model, inOther);
        }
        // Applies replace for the three operations at once. Including {2=9, 3=7} into {1=5, 2=6}
        // gives 2=6 without it and 2=9 with it. After an exclusion no shared key is left, so
        // nothing changes.
        for (auto& [key, value] : model) {
            value = replace && other.contains(key) ? other[key] : value;
        }
    }
};

TEST(Dict, RandomEditsAgreeWithAModel) {
    Dice dice;
    Modelled subject;
    Modelled held;
    for (int64_t step = 0; step < 8000; ++step) {
        if (dice.oneIn(60)) {
            // One time in four the source is the subject itself, which covers a dictionary
            // combined with itself.
            const Modelled& source = dice.oneIn(4) ? subject : held;
            subject.combineRandomly(dice, source.dict, source.model);
        } else {
            subject.editRandomly(dice, dice.upTo(200));
        }
        ASSERT_TRUE(subject.agrees() && held.agrees()) << step;
        ASSERT_EQ(pbDictCompare(subject.dict, held.dict), orderOf(subject.model, held.model)) << step;
        ASSERT_TRUE(countsItsStorage(subject.dict.obj(), pbDictLength(subject.dict), 2 * sizeof(PbObj*), 32)) << step;

        const int64_t key = dice.upTo(200);
        const auto found = subject.model.find(key);
        // The index is the rank of the key in sorted order, or -1 if it is absent.
        ASSERT_EQ(pbDictIndexOfIntKey(subject.dict, key),
                  found == subject.model.end() ? -1 : std::distance(subject.model.begin(), found));
        if (dice.oneIn(50)) {
            // From here both share one dictionary until the next change to subject, which has to
            // leave held alone.
            held = subject;
        }
    }
}

TEST(Dict, AmongEqualKeysVectorsKeepTheFirstAndTheBuilderTheLast) {
    // Key 5 comes with the values 1, 3 and 4 and keeps 1. The builder below gets 1 and then 3 for
    // it and keeps 3.
    const Ref dict = pbDictCreateWithKeysAndValues(vectorOf({5, 3, 5, 5, 4}), vectorOf({1, 2, 3, 4, 5}));
    EXPECT_EQ(numbersIn(pbDictKeysVector(dict)), (Numbers{3, 4, 5}));
    EXPECT_EQ(numbersIn(pbDictValuesVector(dict)), (Numbers{2, 5, 1}));

    pb::DictBuilder builder;
    for (const auto& [key, value] : Pairs{{5, 1}, {3, 2}, {5, 3}}) {
        builder.set(box(key), box(value));
    }
    EXPECT_EQ(textOf(builder.build().obj()), "{3=2, 5=3}");
}

TEST(Dict, KeysOfDifferentSortsAreDifferent) {
    Ref dict = pbDictCreate();
    pbDictSetStringKeyCstr(dict.slot(), "1", -1, box(1));
    pbDictSetRealKey(dict.slot(), 1, box(2));
    pbDictSetIntKey(dict.slot(), 1, box(3));
    pbDictSetBoolKey(dict.slot(), true, box(4));
    pbDictSetNullKey(dict.slot(), box(5));
    // The two entries that print as 1 are the integer key, with value 3, and the string key, with
    // value 1.
    EXPECT_EQ(textOf(dict.obj()), "{true=4, 1=3, null=5, 1.000000=2, 1=1}");
    EXPECT_EQ(unbox(pbDictStringKeyWcstr(dict, L"1", -1)), 1);
    EXPECT_FALSE(Ref(pbDictBoolKey(dict, false)));
}

TEST(Dict, IdentityCountsWhereItIsAskedFor) {
    const Ref key = box(1);
    const Ref value = box(7);
    Ref dict = pbDictCreateWithKeysAndValues(vectorOf({1, 2}), vectorOf({7, 7}));
    // Setting an equal key replaces the key object too, not just the value.
    pbDictSetObjKey(dict.slot(), key, value);
    EXPECT_EQ(Ref(pbDictKeyAt(dict, 0)), key);
    // Without comparison by value, only the entry holding this very object goes; the equal 7 under
    // key 2 stays.
    pbDictDelValue(dict.slot(), value, false);
    EXPECT_EQ(textOf(dict.obj()), "{2=7}");

    // A plain pointer, because a second reference would make the dictionary shared and the edits
    // could no longer happen in place.
    PbDict* const before = dict;
    pb___DictClear(dict.slot());
    pbDictIntersect(dict.slot(), Ref(pbDictCreate()), false);
    EXPECT_EQ(dict, before);
    EXPECT_EQ(textOf(dict.obj()), "{}");
}

TEST(Dict, AsItsOwnValueStandsForItsOldValue) {
    Ref dict = pbDictCreateWithKeysAndValues(vectorOf({1}), vectorOf({1}));
    // The dictionary goes in as it was before the edit, so no cycle arises. Key 2 gets {1=1}, and
    // the next line stores {1=1, 2={1=1}} under key 1.
    pbDictSetIntKey(dict.slot(), 2, dict.obj());
    pbDictSetValueAt(dict.slot(), 0, dict.obj());
    EXPECT_EQ(textOf(dict.obj()), "{1={1=1, 2={1=1}}, 2={1=1}}");
}

TEST(Dict, MisuseAborts) {
    Ref dict = pbDictCreate();
    EXPECT_ABORT(Ref(pbDictKeyAt(dict, 0)), "idx < dict->length");
    EXPECT_ABORT(pbDictDelAt(dict.slot(), 0), "idx < (*dict)->length");
    EXPECT_ABORT(pbDictSetIntKey(dict.slot(), 1, nullptr), "value");
    EXPECT_ABORT(Ref(pbDictCreateWithKeysAndValues(vectorOf({1}), vectorOf({}))), "pbVectorLength( keysVector )");
}

}  // namespace
