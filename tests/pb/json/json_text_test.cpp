/*
 * Checks the decoder, the encoder and their options on text and bytes. The complaint helpers turn
 * a decoding error into the message a user would see, with line and column where locations are
 * asked for. Python acts as a second implementation: it reads our bytes and writes them anew, and
 * its output is compared with ours and decoded again. Strings with lone surrogates are compared as
 * characters, since UTF-8 cannot carry them.
 */
#include <pb/pb_json_decode.h>
#include <pb/pb_json_encode.h>

#include <pb/pb_charset.h>
#include <pb/pb_message.h>
#include <pb/pb_nlf_flags.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include "json.hpp"
#include "support/command.hpp"

using test::jsonOptions;
using test::packedJson;
using test::parseJson;

namespace {

/// The error as the user reads it, or nothing.
std::string complaint(const Ref<PbJsonDecodeResult>& result) {
    const Ref error = pbJsonDecodeResultError(result);
    return error ? pb::utf8(Ref(pbMessageToString(Ref(pbJsonDecodeErrorToMessage(error))))) : "";
}

std::string complaint(std::string_view text, int64_t maxDepth, int64_t flags = 0) {
    // Without this flag the values and errors would have no line and column to compare.
    Ref options = jsonOptions(flags | PB___JSON_FLAG_DECODE_LOCATIONS);
    pbJsonOptionsSetDecodeMaxDepth(options.slot(), maxDepth);
    const Ref base = pbLocationCreateWithDescription(pb::string("in"));
    return complaint(pbJsonDecodeStringWithOptions(pb::string(text), options, base));
}

// A depth of 2 gives "[[]]": the innermost array is empty.
std::string nestedArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDecode, NamesTheFirstErrorAndItsPlace) {
    // An invalid token is reported where it starts, but a bad character in a string at its own
    // place, and a bad escape just after the backslash. A duplicate name is noticed once its value
    // is read: in the case with 22, column 14 follows that value and precedes the stray "?". Depth
    // is judged right after a bracket, or in an object after the colon, before blanks are passed.
    // So "[[" with a line break complains of depth and not of the missing end.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {" \n", "(2,1)", "unexpected end of input"},
        {"[1,", "(1,4)", "unexpected end of input"},
        {"01", "(1,2)", "trailing content after JSON data"},
        {"nullx", "(1,5)", "trailing content after JSON data"},
        {"[tru]", "(1,2)", "invalid JSON token"},
        {"[1.]", "(1,3)", "invalid JSON token"},
        {"-", "(1,1)", "invalid JSON token"},
        {"\u00A01", "(1,1)", "invalid JSON token"},
        {"\"a\tb\"", "(1,3)", "invalid JSON token"},
        {"\"ab", "(1,4)", "invalid JSON token"},
        {"[1,\n ]", "(2,2)", "unexpected JSON token"},
        {"[,1]", "(1,2)", "unexpected JSON token"},
        {"[1 2]", "(1,4)", "unexpected JSON token"},
        {"[1}", "(1,3)", "unexpected JSON token"},
        {"{1:2}", "(1,2)", "unexpected JSON token"},
        {R"({"a" 1})", "(1,6)", "unexpected JSON token"},
        {R"({"a":1,})", "(1,8)", "unexpected JSON token"},
        {R"({"a":1,"a":22 ?)", "(1,14)", "duplicate member name in JSON object"},
        {R"("\x41")", "(1,3)", "invalid escape sequence"},
        {R"("\u00e9")", "(1,3)", "invalid escape sequence"},
        {R"("\u12)", "(1,3)", "invalid escape sequence"},
        {R"("\)", "(1,3)", "invalid escape sequence"},
        {"[[ x]]", "(1,3)", "maximum nesting depth exceeded"},
        {"[ [   1 ] ]", "(1,4)", "maximum nesting depth exceeded"},
        {"[[], [1]]", "(1,7)", "maximum nesting depth exceeded"},
        {"[[\n", "(1,3)", "maximum nesting depth exceeded"},
        {R"({"a": {"b": x}})", "(1,12)", "maximum nesting depth exceeded"},
        {R"([{"a": 1}])", "(1,7)", "maximum nesting depth exceeded"},
        {R"({"a": [ 1]})", "(1,8)", "maximum nesting depth exceeded"},
    };
    for (const auto& [text, place, message] : cases) {
        EXPECT_PRED_FORMAT2(testing::IsSubstring, std::string(place) + ": error: " + message, complaint(text, 2))
            << text;
    }
    // A stray byte, overlong forms and an encoded surrogate make the whole input fail. The message
    // has no place, as the full comparison shows.
    for (const char* bytes : {"\"\xFF\"", "[\"\xC0\xAF\xC0\xAE\xC0\xAE\"]", "\"\xED\xA0\x80\""}) {
        EXPECT_EQ(complaint(pbJsonDecode(pb::buffer(bytes), nullptr)), "error: invalid charset encoding") << bytes;
    }
}

TEST(JsonDecode, EscapesGiveOneCharacterEachAndAnEscapedPairOne) {
    // An escaped high and low surrogate join: D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600,
    // all in hexadecimal. Halves that do not pair stay characters of their own, and in a row of
    // two high ones the second takes the low one. In the expected texts, "A" is a separate literal
    // because \x would take it as a further digit. In the last case the text is converted from
    // UTF-8 before JSON is decoded, hence the three replacement characters.
    const std::pair<const char*, std::u32string_view> cases[] = {
        {R"("\"\\\/\b\f\n\r\t\u00E9")", U"\"\\/\b\f\n\r\t\u00E9"},
        {R"("\uD83D\uDE00")", U"\U0001F600"},
        {R"("\uDBFF\uDFFFx")",
         U"\U0010FFFF"
         "x"},
        {R"("\uD83D")", U"\xD83D"},
        {R"("\uDE00\uD83D")", U"\xDE00\xD83D"},
        {R"("\uD83D\uD83D\uDE00")", U"\xD83D\U0001F600"},
        {R"("\uD83D\u0041")",
         U"\xD83D"
         "A"},
        {R"("\uD83D\n")", U"\xD83D\n"},
        {"\"\\uD83D\xED\xB8\x80\"", U"\xD83D\uFFFD\uFFFD\uFFFD"},  // An encoded surrogate is no character.
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(pb::chars(Ref(pbJsonValueString(parseJson(text)))), expected) << text;
    }
    // A broken second escape is an error, even though the first half could stand alone. Its "u" is
    // at column 9.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "(1,9): error: invalid escape", complaint(R"("\uD83D\uDE0")", 1));
}

TEST(JsonDecode, FlagsWidenWhatIsAccepted) {
    EXPECT_EQ(packedJson(parseJson("\u00A0[\u30001]\u2028", PB_JSON_FLAG_DECODE_ACCEPT_ANY_WHITESPACE)), "[1]");
    EXPECT_EQ(packedJson(parseJson(R"("\u00e9")", PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG)), "\"\u00E9\"");

    // The two names differ in their characters but are equal once normalized.
    constexpr char twins[] = R"({"\u00E9":1,"e\u0301":2})";
    EXPECT_EQ(complaint(twins, 2), "");
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "duplicate", complaint(twins, 2, PB_JSON_FLAG_DECODE_NORMALIZE));
}

TEST(JsonDecode, NestsAsDeepAsTheOptionsSay) {
    // The default allows 50 levels. An empty array at the last level is accepted, but a value
    // inside it would be one level more, as the "1" below shows.
    EXPECT_TRUE(parseJson(nestedArrays(50)));
    EXPECT_FALSE(parseJson(nestedArrays(51)));
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "depth",
                        complaint(std::string(50, '[') + "1" + std::string(50, ']'), 50));

    Ref options = pbJsonOptionsCreate();
    // Too large a depth is cut to the maximum when it is set, and likewise when it is restored
    // from a store.
    pbJsonOptionsSetDecodeMaxDepth(options.slot(), PB_INT_MAX);
    EXPECT_EQ(pbJsonOptionsDecodeMaxDepth(options), PB_JSON_MAX_DEPTH);
    EXPECT_EQ(pb::readInt(Ref(pbJsonOptionsStore(options, false)), "decodeMaxDepth"), PB_JSON_MAX_DEPTH);
    Ref store = pbStoreCreate();
    pb::put(store, "decodeMaxDepth", 5000);
    EXPECT_EQ(pbJsonOptionsDecodeMaxDepth(Ref(pbJsonOptionsRestore(store))), PB_JSON_MAX_DEPTH);
    EXPECT_EQ(complaint(nestedArrays(PB_JSON_MAX_DEPTH), PB_INT_MAX), "");
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "depth", complaint(nestedArrays(PB_JSON_MAX_DEPTH + 1), PB_INT_MAX));
    // Input nested far beyond the limit must end in the same error.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "depth", complaint(nestedArrays(1'000'000), PB_INT_MAX));
}

TEST(JsonEncode, Layouts) {
    const Ref value = parseJson(R"({"b":{},"a":[1,true]})");
    // Members come out ordered by name, not as they were read.
    EXPECT_EQ(packedJson(value), R"({"a":[1,true],"b":{}})");
    EXPECT_EQ(pb::utf8(Ref(pbJsonEncodeToStringWithFlags(value, PB_JSON_FLAG_ENCODE_SINGLE_LINE))),
              R"({ "a": [ 1, true ], "b": {} })");

    Ref options = jsonOptions(PB_JSON_FLAG_ENCODE_PACKED);  // It has no effect alone.
    pbJsonOptionsSetEncodeIndent(options.slot(), pb::string("  "));
    pbJsonOptionsSetEncodeNlfFlags(options.slot(), PB_NLF_FLAG_CRLF);
    // The line break also follows the last line, while the single-line forms end without one.
    EXPECT_EQ(pb::utf8(Ref(pbJsonEncodeToStringWithOptions(value, options))),
              "{\r\n  \"a\": [\r\n    1,\r\n    true\r\n  ],\r\n  \"b\": {}\r\n}\r\n");
}

TEST(JsonEncode, EscapesOnlyWhatItMustAndCanFailOnTheCharset) {
    const Ref value = pbJsonValueCreateString(pb::string("\x1F\"\\\n/\x7Fé"));
    EXPECT_EQ(packedJson(value), "\"\\u001F\\\"\\\\\\n/\x7Fé\"");
    // UTF-8 holds no surrogate.
    const Ref halves = pbJsonValueCreateString(pb::string(U"\xDE00\U0001F600\xD83D"));
    // A surrogate is written as an escape instead, and the whole character between the two stays
    // as it is.
    EXPECT_EQ(pb::byteText(Ref(pbJsonEncode(halves))), "\"\\uDE00😀\\uD83D\"\n");

    Ref options = pbJsonOptionsCreate();
    pbJsonOptionsSetEncodeCharset(options.slot(), PB_CHARSET_ASCII);
    // ASCII has no "é", yet encoding gives a result until the flag below turns that into a
    // failure, which is returned as null.
    EXPECT_TRUE(Ref(pbJsonTryEncodeWithOptions(value, options)));
    pbJsonOptionsSetEncodeCharsetFlags(options.slot(), PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER);
    EXPECT_FALSE(Ref(pbJsonTryEncodeWithOptions(value, options)));
}

/// What Python writes of our encoding, which it reads as strict UTF-8.
std::string pythonRewrites(const Ref<PbJsonValue>& value, std::string_view dumpOptions) {
    const Ref ours = pbJsonEncode(value);
    // The bytes travel as hexadecimal digits, high half first, so "é" becomes C3A9. The command
    // line then carries plain ASCII whatever the value holds.
    std::string hex;
    for (const uint8_t byte : pb::bytes(ours)) {
        hex += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    }
    return test::outputOf({"python3", "-X", "utf8", "-c",
                           "import json, sys; print(json.dumps(json.loads(bytes.fromhex(sys.argv[1]).decode()), " +
                               std::string(dumpOptions) + "))",
                           hex});
}

TEST(Json, PythonReadsOursAndWeReadPythons) {
    const Ref value =
        parseJson(R"({"z":[null,false,-7,2.5,[],{"k":{}}],"é":"😀\uD83D\uDE00\u0001\b\f\n\r\t\"\\/","":0})");
    const std::string theirs = pythonRewrites(value, "ensure_ascii=False, indent='\\t'");
    EXPECT_EQ(theirs, pb::byteText(Ref(pbJsonEncode(value))));
    EXPECT_EQ(packedJson(pbJsonDecodeResultValue(Ref(pbJsonDecode(pb::buffer(theirs), nullptr)))), packedJson(value));
}

TEST(Json, PythonReadsLoneSurrogatesAndPairsAsWeDo) {
    // The last two are separate characters here, but their escapes stand side by side and read as
    // a pair. Five characters thus come back as four.
    const Ref value = pbJsonValueCreateString(pb::string(U"\xDE00\U0001F600\xD83D\xD83D\xDE00"));
    const std::string theirs = pythonRewrites(value, "");
    EXPECT_EQ(theirs, "\"\\ude00\\ud83d\\ude00\\ud83d\\ud83d\\ude00\"\n");
    // Python writes lower-case digits, which the decoder refuses without this flag.
    const Ref back = parseJson(theirs, PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG);
    EXPECT_EQ(pb::chars(Ref(pbJsonValueString(back))), U"\xDE00\U0001F600\xD83D\U0001F600");
}

TEST(JsonOptions, OnlyWhatWasSetIsStored) {
    Ref options = jsonOptions(PB___JSON_FLAG_DECODE_LOCATIONS | PB_JSON_FLAG_DECODE_NORMALIZE);
    // This equals the default and is stored all the same, because it was set.
    pbJsonOptionsSetDecodeMaxDepth(options.slot(), 50);
    pbJsonOptionsSetEncodeCharset(options.slot(), PB_CHARSET_ASCII);
    // Going back to the default counts as not set, so no charset is stored.
    pbJsonOptionsSetEncodeCharsetDefault(options.slot());

    const Ref store = pbJsonOptionsStore(options, false);
    // The flag for locations is left out of the stored text.
    EXPECT_EQ(pbStoreLength(store), 2);
    EXPECT_EQ(pb::utf8(pb::readText(store, "flags")), "PB_JSON_FLAG_DECODE_NORMALIZE");
    EXPECT_EQ(pb::readInt(store, "decodeMaxDepth"), 50);
    EXPECT_EQ(pbStoreLength(Ref(pbJsonOptionsStore(Ref(pbJsonOptionsCreate()), false))), 0);
}

TEST(JsonOptions, RestoringTakesWhatReads) {
    Ref store = pbJsonOptionsStore(Ref(pbJsonOptionsCreate()), true);
    EXPECT_EQ(pbStoreLength(store), 10);
    // All ten entries count as set after restoring, so even a store without defaults has them
    // again.
    EXPECT_TRUE(pbStoreEquals(Ref(pbJsonOptionsStore(Ref(pbJsonOptionsRestore(store)), false)), store));

    // Zero is out of range and falls back to the default, unlike a depth that is too large. An
    // entry that cannot be read does not keep the others from being taken.
    pb::put(store, "decodeMaxDepth", 0);
    pb::put(store, "decodeCharset", pb::string("PB_CHARSET_UNKNOWN"));
    pb::put(store, "encodeCharset", pb::string("PB_CHARSET_UTF_16"));
    const Ref options = pbJsonOptionsRestore(store);
    EXPECT_TRUE(pbJsonOptionsDecodeMaxDepthDefault(options));
    EXPECT_TRUE(pbJsonOptionsDecodeCharsetDefault(options));
    EXPECT_EQ(pbJsonOptionsEncodeCharset(options), PB_CHARSET_UTF_16);
}

}  // namespace
