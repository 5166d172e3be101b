/*
 * Settles the text of the standard encoding in both directions. Stores are written and compared
 * with the expected text, and texts are read and written again, so that the result shows how each
 * word was understood. For broken texts, errorOf() turns the error into its place and message. The
 * last test checks the places that stores keep from reading.
 */
#include <pb/pb_store_encoding.h>

#include <pb/pb_message.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "support/store.hpp"

namespace {

/// The error's place and text, as in "(1,5) unexpected token".
std::string errorOf(std::string_view text) {
    const Ref result = pbStoreDecodeHeaderless(pb::buffer(text), nullptr, PB_STORE_ENCODING_HEADERLESS_STANDARD);
    const Ref error = pbStoreDecodeResultError(result);
    if (!error) {
        return "none";
    }
    const Ref message = pbStoreDecodeErrorToMessage(error);
    const Ref location = pbMessageLocation(message);
    // Some errors, such as an invalid charset, have no place, and then the message stands alone.
    return (location ? pb::utf8(Ref(pbLocationToString(location))) + " " : "") + pb::utf8(Ref(pbMessageText(message)));
}

TEST(StoreStandard, AlignsValuesButNotBlocks) {
    Ref list = pbStoreCreateArray();
    pbStoreAppendValueInt(list.slot(), 1);
    pbStoreAppendValue(list.slot(), pb::string("x"));
    Ref opt = pbStoreCreate();
    pbStoreSetValueNullCstr(opt.slot(), "a", -1);
    Ref store = pbStoreCreate();
    pb::put(store, "port", 12100);
    pb::put(store, "opt", opt);
    pb::put(store, "name", pb::string("vx"));
    pb::put(store, "list", list);
    pb::put(store, "ipv6", true);
    pb::put(store, "e", pbStoreCreate());

    // Addresses come out sorted, not in the order they were put. The neighbours e and ipv6 each
    // fit on a line, so e is padded to the width of ipv6, whereas list and opt open blocks and
    // keep a single space.
    const std::string expected = R"(e    {}
ipv6 true
list [
    1
    "x"
]
name "vx"
opt {
    a null
}
port 12100
)";
    EXPECT_EQ(test::storeText(store), expected);
    EXPECT_EQ(test::storeText(test::store(expected)), expected);
}

TEST(StoreStandard, ReadsEveryShapeOfDocument) {
    // An empty array takes two lines as the whole document but is written as [] inside another.
    // U+2028 and U+00A0 separate words just as a plain space does.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" \r\n# note", ""},
        {"[]", "[\n]\n"},
        {"\uFEFFa 1 # note", "a 1\n"},
        {"{ b 1\u2028a\u00A02 } # note\n\n", "a 2\nb 1\n"},
        {"[1 {}\n[[] ]]", "[\n    1\n    {}\n    [\n        []\n    ]\n]\n"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(test::storeText(test::store(text)), written);
    }
}

TEST(StoreStandard, TypesWordsAndEscapesStrings) {
    // An unquoted word that is no number, true, false or null is a string and comes back quoted.
    // That includes 400 nines, which exceed the largest double of about 1.8e308. A comma may stand
    // for the decimal point, so 1,5 is 1.5.
    const std::pair<std::string, std::string> cases[] = {
        {"007", "7"},
        {"+7", "7"},
        {"1,5", "1.500000"},
        {"1.910000", "1.910000"},
        {"1.91", "1.910000"},
        {"-01.500000", "-1.500000"},
        {"-" + std::string(400, '9'), "\"-" + std::string(400, '9') + "\""},
        {"false", "false"},
        {"TRUE", R"("TRUE")"},
        {"0x10", R"("0x10")"},
        {"1e3", R"("1e3")"},
        {"x#\"}", R"("x#\"}")"},
        {R"("5")", R"("5")"},
        {R"("\\\00000a\00007F\01F600")", R"("\\\00000A\00007F😀")"},
        {R"("\00D83D\00DE00\00DE00\00D83D")", R"("\00D83D\00DE00\00DE00\00D83D")"},  // UTF-8 holds no surrogate.
        {"\"\u2028\"", "\"\u2028\""},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(test::storeText(test::store("a " + value)), "a " + written + "\n");
    }
}

TEST(StoreStandard, WritesRealsThatAreNoNumbersAsStrings) {
    Ref store = pbStoreCreate();
    pb::put(store, "a", std::numeric_limits<double>::infinity());
    EXPECT_EQ(test::storeText(store), "a \"INF\"\n");
}

TEST(StoreStandard, ReportsTheFirstErrorWithItsPlace) {
    // A word runs on to the next space, so "{ a 1}" has the value 1} and lacks its end in column
    // 7. The outermost store counts towards the depth: 100 brackets alone pass, but behind an
    // address they make 101 levels and fail in column 103.
    const std::pair<std::string, const char*> cases[] = {
        {"a \xFF", "invalid charset encoding"},
        {"{ a 1 } x", "(1,9) trailing content after data"},
        {"a", "(1,2) unexpected end of input"},
        {"{ a 1}", "(1,7) unexpected end of input"},
        {"[1 2 3]", "(1,8) unexpected end of input"},
        {"a \"x", "(1,5) invalid token"},
        {"a \"x\ty\"", "(1,5) invalid token"},
        {"[] \"x", "(1,6) invalid token"},
        {"]", "(1,1) unexpected token"},
        {"\"a\" 1", "(1,1) unexpected token"},
        {"a 1 2", "(1,5) unexpected token"},
        {"a 1 }", "(1,5) unexpected token"},
        {"a ]", "(1,4) unexpected token"},
        {"[1 }", "(1,5) unexpected token"},
        {"a # note\n1", "(2,1) unexpected new line"},
        {"x{ 1", "(1,1) invalid address"},
        {"a 1\r\nb 2\r\n a 3 4", "(3,2) duplicate address in store"},
        {R"(a "\q")", "(1,5) invalid escape sequence"},
        {R"(a "\20000A")", "(1,5) invalid escape sequence"},
        {R"(a "\110000")", "(1,5) invalid escape sequence"},
        {R"(a "\)", "(1,5) invalid escape sequence"},
        {std::string(100, '[') + std::string(100, ']'), "none"},
        {std::string(101, '[') + std::string(101, ']'), "(1,102) maximum nesting depth exceeded"},
        {"a " + std::string(100, '['), "(1,103) maximum nesting depth exceeded"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(errorOf(text), error) << text;
    }
}

TEST(StoreStandard, StoresRememberWhereTheyBegan) {
    const Ref store = test::store("\n a 1\n b  {}");
    EXPECT_EQ(pb::utf8(Ref(pbLocationToString(Ref(pbStoreLocation(store))))), "(2,2)");
    // The place is that of the opening brace, not of the address b in column 2.
    EXPECT_EQ(pb::utf8(Ref(pbLocationToString(Ref(pbStoreLocation(pb::readStore(store, "b")))))), "(3,5)");
    EXPECT_FALSE(pbStoreHasLocation(Ref(pbStoreCreate())));
}

}  // namespace
