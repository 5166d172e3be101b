/*
 * Drives the store functions through changes, typed reads, encodings and comparisons, and checks
 * the outcome mostly as compact text. A change takes the slot of the caller's Ref and may put a
 * different store there, so a Ref copied beforehand still shows the earlier content. Store texts
 * go in through test::store; results are compared with EXPECT_STORE, or with test::storePaths
 * where the addresses and their order matter. Each test builds its own stores, so they can run in
 * any order.
 */
#include <pb/cxx/store.hpp>

#include <pb/pb_json_value.h>
#include <pb/pb_location.h>
#include <pb/pb_store_encoding.h>
#include <pb/cxx/string.hpp>

#include <cmath>
#include <random>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

// Gives each element its own index as value, so a read by address also proves which position was
// reached. A length of 0 yields an array without elements.
Ref<PbStore> arrayOfPositions(int64_t length) {
    Ref array = pbStoreCreateArray();
    for (int64_t index = 0; index < length; ++index) {
        pbStoreAppendValueInt(array.slot(), index);
    }
    return array;
}

TEST(Store, ChangesReachOnlyTheCallersReference) {
    const Ref empty = pbStoreCreate();
    Ref store = pbStoreCreate();
    EXPECT_EQ(store, empty);
    pb::put(store, "a", 1);
    // From here two references share one store, so the next put has to leave this one at "a 1" and
    // give the caller a changed copy.
    const Ref before = store;
    pb::put(store, "a", 2);
    EXPECT_EQ(pbStoreLength(empty), 0);
    EXPECT_STORE(before, "a 1");
    EXPECT_STORE(store, "a 2");
}

TEST(Store, PutIntoItselfItHoldsItsOldValue) {
    Ref store = test::store("a 1");
    pbStoreSetStoreCstr(store.slot(), "self", -1, store);
    EXPECT_STORE(store, "a 1 \n self { a 1 }");

    Ref array = test::store("[ 1 ]");
    // The array is destination and source at once, so the source must be taken as it was before
    // the change: [ 1 ] becomes [ 1 [ 1 ] ], and setting that at position 0 gives [ [ 1 [ 1 ] ] [
    // 1 ] ].
    pbStoreAppendStore(array.slot(), array);
    pbStoreSetStoreAt(array.slot(), 0, array);
    EXPECT_STORE(array, "[ [ 1 [ 1 ] ] [ 1 ] ]");
}

TEST(Store, KeepsAddressesInCodePointOrder) {
    Ref store = pbStoreCreate();
    for (const char* address : {"a", "9", "x.y-z", "B", "10", "A_1", "1"}) {
        pbStoreSetValueNullCstr(store.slot(), address, -1);
    }
    // Digits come before capitals, then the underscore, then small letters. The comparison goes
    // character by character and not by number, so 10 stands between 1 and 9. The dot is part of a
    // single address, which is why the path shows it escaped.
    EXPECT_EQ(test::storePaths(store), R"(1= 10= 9= A_1= B= a= x\.y-z=)");
}

TEST(Store, ManagedAddressesArePaddedPositions) {
    // The width is the digit count of the last position, length - 1: 11 elements end at 10 and
    // need two digits, 100 end at 99 and still need two, 101 end at 100 and need three.
    const struct {
        int64_t length;
        const char* first;
    } widths[] = {{1, "0"}, {10, "0"}, {11, "00"}, {100, "00"}, {101, "000"}};
    for (const auto& [length, first] : widths) {
        EXPECT_EQ(pb::utf8(Ref(pbStoreAddressAt(arrayOfPositions(length), 0))), first);
    }

    const Ref array = arrayOfPositions(11);
    EXPECT_EQ(pb::readInt(array, "07"), 7);
    // An address matches only in its exact padded spelling: 7 and 007 name the same number as 07
    // but are not found. 11 is one past the last position, and the twenty-digit number does not
    // fit in 64 bits.
    for (const char* address : {"7", "007", "11", "-0", "-1", "0x", "99999999999999999999"}) {
        EXPECT_FALSE(pbStoreHasAddressCstr(array, address, -1)) << address;
    }
}

TEST(Store, ChangesItsFormWithTheOperation) {
    // Hint bit 1 marks an array and bit 2 a managed one, so 3 is both and 2 alone falls back to 0.
    // Appending to or inserting into a store turns it into a managed array: a=1 b=2 plus true
    // gives 0=1 1=2 2=true. Setting or deleting by a textual address that is no position drops the
    // managed bit, even when nothing is deleted, and the elements keep their addresses. Clearing
    // keeps the hints.
    const struct {
        const char* before;
        void (*change)(PbStore**);
        int64_t hints;
        const char* after;
    } cases[] = {
        {"b 2 \n a 1", [](PbStore** s) { pbStoreAppendValueBool(s, true); }, 3, "0=1 1=2 2=true"},
        {"b 2 \n a 1", [](PbStore** s) { pbStorePrependValueInt(s, -1); }, 3, "0=-1 1=1 2=2"},
        {"b 2 \n a 1", [](PbStore** s) { pbStoreSetValueRealAt(s, 1, -0.25); }, 0, "a=1 b=-0.250000"},
        {"b 2 \n a 1", [](PbStore** s) { pbStoreDelAt(s, 0); }, 0, "b=2"},
        {"b 2 \n a 1", [](PbStore** s) { pbStoreSetHints(s, 1); }, 1, "a=1 b=2"},
        {"b 2 \n a 1", [](PbStore** s) { pbStoreSetHints(s, 2); }, 0, "a=1 b=2"},
        {"b 2 \n a 1", [](PbStore** s) { pbStoreSetHints(s, -1); }, 3, "0=1 1=2"},
        {"a { b 1 }", [](PbStore** s) { pbStoreSetValueIntCstr(s, "a", -1, 0); }, 0, "a=0"},
        {"[ p q ]", [](PbStore** s) { pbStoreInsertValueNull(s, 1); }, 3, "0=p 1= 2=q"},
        {"[ p q ]", [](PbStore** s) { pbStoreDelAt(s, 0); }, 3, "0=q"},
        {"[ p q ]", [](PbStore** s) { pbStoreSetValueIntCstr(s, "x", -1, 5); }, 1, "0=p 1=q x=5"},
        {"[ p q ]", [](PbStore** s) { pbStoreDelCstr(s, "y", -1); }, 1, "0=p 1=q"},
        {"[ p q ]", [](PbStore** s) { pbStoreSetHints(s, 0); }, 0, "0=p 1=q"},
        {"[ p q ]", pbStoreClear, 3, ""},
    };
    for (const auto& [before, change, hints, after] : cases) {
        // The second reference makes every change act on a shared store; the last check shows that
        // the change did not reach it.
        const Ref original = test::store(before);
        Ref store = original;
        change(store.slot());
        EXPECT_EQ(test::storePaths(store), after);
        EXPECT_EQ(pbStoreHints(store), hints) << after;
        EXPECT_STORE(original, before);
    }
}

TEST(Store, HintsOfStoresAndValuesHaveTextForms) {
    // Writing names the known bits as they are given, even a managed bit without the array bit,
    // and leaves out unknown ones such as 0x10 in 0x1F.
    const struct {
        decltype(&pbStoreHintsToString) toString;
        int64_t hints;
        const char* text;
    } generated[] = {
        {pbStoreHintsToString, 0, ""},
        {pbStoreHintsToString, PB_STORE_HINT_ARRAY_MANAGED, "PB_STORE_HINT_ARRAY_MANAGED"},
        {pbStoreHintsToString, -1, "PB_STORE_HINT_ARRAY|PB_STORE_HINT_ARRAY_MANAGED"},
        {pb___StoreValueHintsToString, PB___STORE_VALUE_HINT_INT, "PB___STORE_VALUE_HINT_INT"},
        {pb___StoreValueHintsToString, 0x1F,
         "PB___STORE_VALUE_HINT_NULL|PB___STORE_VALUE_HINT_BOOL|PB___STORE_VALUE_HINT_INT|PB___STORE_VALUE_HINT_REAL"},
    };
    for (const auto& [toString, hints, text] : generated) {
        EXPECT_EQ(pb::utf8(Ref(toString(hints))), text) << hints;
    }

    // Parsing takes names and numbers joined by bars, with spaces around them, and normalizes the
    // result: the managed bit alone becomes 0, while together with 1 it gives 3. A bit out of
    // range, or a name from the other set of hints, adds nothing.
    const struct {
        int64_t (*fromString)(PbString*);
        const char* text;
        int64_t hints;
    } parsed[] = {
        {pbStoreHintsFromString, "PB_STORE_HINT_ARRAY_MANAGED", 0},
        {pbStoreHintsFromString, " PB_STORE_HINT_ARRAY_MANAGED | 1 ", 3},
        {pb___StoreValueHintsFromString, "PB___STORE_VALUE_HINT_REAL|PB___STORE_VALUE_HINT_NULL", 9},
        {pb___StoreValueHintsFromString, "-1", 0xF},
        {pb___StoreValueHintsFromString, "16|PB_STORE_HINT_ARRAY", 0},
    };
    for (const auto& [fromString, text, hints] : parsed) {
        EXPECT_EQ(fromString(pb::string(text)), hints) << text;
    }
    EXPECT_EQ(pb___StoreValueHintsNormalize(-1), 0xF);
}

TEST(Store, TypedReadsParseTheWholeText) {
    constexpr auto none = std::nullopt;
    // A text must parse as a whole, so 12a yields nothing rather than 12. The comma counts as a
    // decimal sign, and 0x8000000000000000 is 2^63, one more than the largest int64_t, so only the
    // real read succeeds.
    const struct {
        const char* text;
        std::optional<bool> truth;
        std::optional<int64_t> integer;
        std::optional<double> real;
    } cases[] = {
        {"0x1F", true, 31, 31},    {" 12 ", true, 12, 12},     {"0", false, 0, 0},
        {"2,5", true, none, 2.5},  {"TRUE", true, none, none}, {"12a", none, none, none},
        {"yes", none, none, none}, {"", none, none, none},     {"0x8000000000000000", true, none, 0x1p63},
    };
    for (const auto& [text, truth, integer, real] : cases) {
        Ref store = pbStoreCreate();
        pb::put(store, "a", pb::string(text));
        EXPECT_EQ(pb::readBool(store, "a"), truth) << text;
        EXPECT_EQ(pb::readInt(store, "a"), integer) << text;
        EXPECT_EQ(pb::readReal(store, "a"), real) << text;
        // Even the empty text is a value of its own and does not count as null.
        EXPECT_FALSE(pbStoreValueNullCstr(store, "a", -1));
    }
}

/// The text of a number of millionths, from its digits alone.
std::string millionthsText(int64_t millionths) {
    const int64_t magnitude = millionths < 0 ? -millionths : millionths;
    // The remainder loses its leading zeros as a number, so they are put back up to six digits: 5
    // millionths give fraction "5", five zeros of padding and "0.000005".
    const std::string fraction = std::to_string(magnitude % 1'000'000);
    return (millionths < 0 ? "-" : "") + std::to_string(magnitude / 1'000'000) + "." +
           std::string(6 - fraction.size(), '0') + fraction;
}

TEST(Store, ARealReadsBackAsItWasSetWithinSixDecimals) {
    // The fixed seed draws the same numbers on each run, so a failing round can be repeated.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> millionths(-1'000'000'000'000, 1'000'000'000'000);
    for (int round = 0; round < 5'000; ++round) {
        // The first two rounds use the fixed values 1.91 and 81763.68; the others draw from minus
        // to plus one million.
        const int64_t drawn = round == 0 ? 1'910'000 : round == 1 ? 81'763'680'000 : millionths(random);
        const double real = static_cast<double>(drawn) / 1e6;
        const std::string expected = millionthsText(drawn);
        Ref store = pbStoreCreate();
        pbStoreSetValueRealCstr(store.slot(), "x", -1, real);
        ASSERT_EQ(pb::utf8(pb::readText(store, "x")), expected);
        const Ref written = pbStoreEncodeHeaderless(store, PB_STORE_ENCODING_HEADERLESS_STANDARD);
        const Ref readBack = pbStoreDecodeResultStore(Ref(pbStoreDecode(written, nullptr)));
        ASSERT_EQ(pb::utf8(pb::readText(readBack, "x")), expected);
        // The tolerance is half of the sixth decimal. A missing value turns into NAN, which is
        // near to nothing, so it fails here instead of passing as some number.
        EXPECT_NEAR(pb::readReal(readBack, "x").value_or(NAN), real, 5e-7);

        const Ref number = pbJsonValueCreateReal(real);
        ASSERT_EQ(pb::utf8(Ref(pbJsonValueNumber(number))), expected);
        // Exact equality is possible because dividing two exactly represented numbers gives the
        // nearest double, the same one that the six-decimal text denotes.
        EXPECT_EQ(pbJsonValueReal(number), real);
    }
}

TEST(Store, ASubStoreResetsTheResultOnlyWhenReadByAddress) {
    const Ref store = test::store("a {}");
    // Starting at 5 tells a result that was left alone from one that was overwritten; both reads
    // return false, so only the result differs.
    int64_t result = 5;
    EXPECT_FALSE(pbStoreValueIntAt(store, &result, 0));
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(pbStoreValueIntCstr(store, &result, "a", -1));
    EXPECT_EQ(result, -1);
}

TEST(Store, EveryFormBuildsTheAddress) {
    Ref store = pbStoreCreate();
    // The length 1 cuts the address to "a".
    pbStoreSetValueIntCstr(store.slot(), "a!", 1, 1);
    pbStoreSetValueNullWcstr(store.slot(), L"b", -1);
    // Any non-zero number stores true; 256 would turn into false if only its lowest byte were
    // kept. The format argument is passed as int64_t because a variadic call does not convert it
    // to the width that is read.
    pbStoreSetValueBoolFormat(store.slot(), pb::string("c%i"), 256, int64_t{1});
    // The value comes before the format arguments: 1.5 is stored, and 2.5 becomes part of the
    // address d2.5.
    pbStoreSetValueRealFormatCstr(store.slot(), "d%.1r", -1, 1.5, 2.5);
    pbStoreSetStoreFormatWcstr(store.slot(), L"e%lc", -1, test::store("[]"), "x");
    EXPECT_STORE(store, "a 1 \n b null \n c1 true \n d2.5 1.5 \n ex []");

    bool truth = false;
    EXPECT_TRUE(pbStoreValueBoolFormatCstr(store, &truth, "c%i", -1, int64_t{1}) && truth);
}

TEST(Store, ComparesHintsAndLocationsToo) {
    Ref number = pbStoreCreate();
    pb::put(number, "a", 1);
    Ref same = pbStoreCreate();
    pb::put(same, "a", 1);
    EXPECT_TRUE(pbStoreEquals(number, same));

    Ref text = pbStoreCreate();
    pb::put(text, "a", pb::string("1"));
    // Both hold the text 1, so the order comes from the value hints alone.
    EXPECT_EQ(pbStoreCompare(text, number), -1);

    pbStoreSetLocation(same.slot(), Ref(pbLocationCreate()));
    // A store without a location sorts before an equal one that has a location.
    EXPECT_EQ(pbStoreCompare(number, same), -1);
}

TEST(Store, ConveniencesPassOverWhatIsAbsent) {
    Ref store = test::store("encoding PB_STORE_ENCODING_JSON \n port 70000");
    // Null references and an empty optional add no entry, whereas an optional holding false is
    // present and gets written.
    pb::put(store, "text", Ref<PbString>());
    pb::put(store, "store", Ref<PbStore>());
    pb::put(store, "none", std::optional<int64_t>());
    pb::put(store, "some", std::optional(false));
    EXPECT_STORE(store, "encoding PB_STORE_ENCODING_JSON \n port 70000 \n some false");

    // A number outside the given range reads as absent; it is not clamped to 65535.
    EXPECT_EQ(pb::readInt(store, "port", 1, 65535), std::nullopt);
    EXPECT_EQ(pb::readEnum(store, "encoding", pbStoreEncodingFromString), PB_STORE_ENCODING_JSON);
    EXPECT_EQ(pb::readEnum(store, "port", pbStoreEncodingFromString), std::nullopt);
    // The port is a value and not a store, so the inner read has to cope with whatever readStore
    // yields for it and end without a text.
    EXPECT_FALSE(pb::readText(pb::readStore(store, "port"), "inner"));
}

TEST(Store, MisuseAborts) {
    Ref store = test::store("[ 1 ]");
    // A malformed address aborts even in a mere lookup, unlike a well-formed one that is absent,
    // which just returns false.
    for (const char* address : {"", "a b", "a/b", "é"}) {
        EXPECT_ABORT(pbStoreHasAddressCstr(store, address, -1), "pbStoreAddressOk( address )");
    }
    // Position 1 is one past the only element; setting by index does not extend the array.
    EXPECT_ABORT(pbStoreSetValueNullAt(store.slot(), 1), "index >= 0");
}

}  // namespace
