/*
 * Writes stores in each encoding and reads them back, using a fixed sample, random stores and
 * stores at the nesting limit. Tables of texts settle what the reader makes of bytes whose
 * encoding it has to guess, and which error and place it reports when no reading fits. For these,
 * frame() puts a header before the content and outcome() turns the result into one string to
 * compare. The last tests cover the header's type, version and info.
 */
#include <pb/pb_store_encoding.h>

#include <pb/pb_message.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <cmath>
#include <random>

#include "support/command.hpp"
#include "support/store.hpp"

namespace {

using namespace std::string_literals;

// Combines -7 with the string "7", empty and nested stores, and characters that mean something in
// one encoding or another. A backslash and six hex digits stand for one character, so \00000A is a
// line feed.
constexpr std::string_view nested = R"(
    empty {}
    flag true
    list [ -7 "7" [ null ] { a.b 1.910000 } ]
    real 123.456000
    text "é😀 \"%=\\ \00000A\002028\002029 x=y"
)";

std::string frame(std::string_view headerStore) {
    return "===\nPB_STORE\n" + std::string(headerStore) + "\n===\n";
}

/// The entries that were decoded, or the error's message.
std::string outcome(PbStoreDecodeResult* result) {
    if (const Ref error = pbStoreDecodeResultError(result)) {
        return pb::utf8(Ref(pbMessageToString(Ref(pbStoreDecodeErrorToMessage(error)))));
    }
    // Paths show strings without quotes: an array of "x", null and 2 becomes 0=x 1= 2=2. Where the
    // kinds of the values matter, tests compare the store's text as well.
    return test::storePaths(Ref(pbStoreDecodeResultStore(result)));
}

class EveryEncoding : public testing::TestWithParam<int64_t> {};
// Range leaves out its end, so the encodings run from 0 to 7.
INSTANTIATE_TEST_SUITE_P(StoreEncoding, EveryEncoding, testing::Range<int64_t>(0, 8));

TEST_P(EveryEncoding, LoadAndSaveIsStable) {
    const int64_t encoding = GetParam();
    Ref header = pbStoreHeaderCreateFromSort(pbStoreSort(), true);
    pbStoreHeaderSetEncoding(header.slot(), encoding);
    const Ref original = test::store(nested);
    const Ref bytes = pbStoreEncode(original, header);

    // Starts as a real header, so that the check below can tell that a headerless decode has reset
    // it to null.
    Ref<PbStoreHeader> foundHeader = header;
    const Ref loaded = pbStoreTryDecode(bytes, nullptr, foundHeader.slot());
    ASSERT_EQ(test::storePaths(loaded), test::storePaths(original));
    // This relies on the order of the constants. For the encodings after JSON only the paths are
    // compared.
    if (pbStoreEncodingToHeaderless(encoding) <= PB_STORE_ENCODING_HEADERLESS_JSON) {
        EXPECT_STORE(loaded, nested);
    }
    EXPECT_EQ(foundHeader == nullptr, pbStoreEncodingIsHeaderless(encoding));
    // A headerless encoding gives no header back, so the one used for writing has to name the
    // encoding again.
    EXPECT_EQ(pb::byteText(Ref(pbStoreEncode(loaded, foundHeader ? foundHeader : header))), pb::byteText(bytes));
}

TEST(StoreEncoding, PythonReadsOurJsonAndWeReadItsJson) {
    const Ref ours = pbStoreEncodeHeaderless(test::store(nested), PB_STORE_ENCODING_HEADERLESS_JSON);
    const std::string theirs =
        test::outputOf({"python3", "-X", "utf8", "-c",
                        "import json, sys; print(json.dumps(json.loads(sys.argv[1]), ensure_ascii=False, indent=1))",
                        std::string(pb::byteText(ours))});
    // Python writes 1.91 where we write 1.910000; both read as the same real.
    const Ref read = pbStoreDecodeHeaderless(pb::buffer(theirs), nullptr, PB_STORE_ENCODING_HEADERLESS_JSON);
    EXPECT_STORE(Ref(pbStoreDecodeResultStore(read)), nested);
}

/// Nested stores of every kind of entry, with texts that look like numbers, words and the marks of every encoding.
class RandomStores {
public:
    Ref<PbStore> next() { return store(upTo(1) == 1, 0); }

private:
    Ref<PbStore> store(bool array, int depth) {
        Ref store = array ? pbStoreCreateArray() : pbStoreCreate();
        for (int64_t count = upTo(depth == 0 ? 6 : 3); count > 0; --count) {
            put(store, array, depth);
        }
        return store;
    }

    void put(Ref<PbStore>& store, bool array, int depth) {
        PbStore** slot = store.slot();
        const Ref key = address();
        // Case 5, a nested store, comes up only at depths 0 to 2, so stores are at most four deep.
        switch (upTo(depth < 3 ? 5 : 4)) {
        case 0:
            return array ? pbStoreAppendValueNull(slot) : pbStoreSetValueNull(slot, key);
        case 1:
            return array ? pbStoreAppendValueBool(slot, upTo(1) == 1) : pbStoreSetValueBool(slot, key, upTo(1) == 1);
        case 2: {
            const auto integer = static_cast<int64_t>(random_());
            return array ? pbStoreAppendValueInt(slot, integer) : pbStoreSetValueInt(slot, key, integer);
        }
        case 3: {
            // The shift leaves 53 bits, which a double holds exactly. The exponent runs from -80
            // to 970, so the real stays below 2 to the power of 1023 and is finite.
            const double real = std::ldexp(static_cast<double>(random_() >> 11) * (upTo(1) ? 1 : -1),
                                           static_cast<int>(upTo(1050)) - 80);
            return array ? pbStoreAppendValueReal(slot, real) : pbStoreSetValueReal(slot, key, real);
        }
        case 4: {
            const Ref value = pb::string(text());
            return array ? pbStoreAppendValue(slot, value) : pbStoreSetValue(slot, key, value);
        }
        default: {
            const Ref subStore = this->store(upTo(1) == 1, depth + 1);
            return array ? pbStoreAppendStore(slot, subStore) : pbStoreSetStore(slot, key, subStore);
        }
        }
    }

    std::string text() {
        // The last two pieces are a backslash followed by plain characters. They must come back as
        // written, not as the character that an escape would mean.
        static constexpr std::string_view pieces[] = {
            "x", " ", ",", "\"",   "\\",   "\n", "\t",   "\x7F", "=", ".", "%",      "#",      "{",       "[",
            "]", "}", ":", "null", "true", "5",  "-1.5", "1e3",  "é", "😀", "\u2028", "\u0085", "\\u00e9", "\\00000A",
        };
        std::string text;
        for (int64_t count = upTo(4); count > 0; --count) {
            text += pieces[upTo(std::size(pieces) - 1)];
        }
        return text;
    }

    Ref<PbString> address() {
        static constexpr std::string_view chars = "abzAZ09_-.";
        std::string address;
        for (int64_t count = 1 + upTo(3); count > 0; --count) {
            address += chars[upTo(chars.size() - 1)];
        }
        return pb::string(address);
    }

    int64_t upTo(int64_t most) { return std::uniform_int_distribution<int64_t>(0, most)(random_); }

    // The fixed seed makes a build draw the same stores in each run, so a failing round can be
    // repeated.
    std::mt19937_64 random_{3};
};

TEST(StoreEncoding, AnyStoreReadsBackWhateverItsEncodingAndHeader) {
    RandomStores stores;
    Ref framed = pbStoreHeaderCreateFromSort(pbStoreSort(), true);
    // An empty store has no text of its own, so these bytes are the frame alone. Content appended
    // to them has no named encoding, and the reader has to recognise it.
    const Ref frameAlone = pbStoreEncode(Ref(pbStoreCreate()), framed);
    for (int round = 0; round < 300; ++round) {
        const Ref original = stores.next();
        for (int64_t encoding = PB_STORE_ENCODING_STANDARD; encoding <= PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY;
             ++encoding) {
            Ref header = framed;
            pbStoreHeaderSetEncoding(header.slot(), encoding);
            Ref guessedBehindFrame = frameAlone;
            pbBufferAppend(guessedBehindFrame.slot(),
                           Ref(pbStoreEncodeHeaderless(original, pbStoreEncodingToHeaderless(encoding))));
            // The first bytes name their encoding in the header, or are bare if the encoding is a
            // headerless one. The second leave it to be guessed.
            for (const Ref<PbBuffer>& bytes : {Ref(pbStoreEncode(original, header)), guessedBehindFrame}) {
                const Ref result = pbStoreDecode(bytes, nullptr);
                ASSERT_EQ(outcome(result), test::storePaths(original)) << round << " " << pb::byteText(bytes);
                if (pbStoreEncodingToHeaderless(encoding) <= PB_STORE_ENCODING_HEADERLESS_JSON) {
                    ASSERT_EQ(test::storeText(Ref(pbStoreDecodeResultStore(result))), test::storeText(original))
                        << round << " " << pb::byteText(bytes);
                }
            }
        }
    }
}

TEST(StoreEncoding, GuessesUnlessTheHeaderNamesTheEncoding) {
    // Left to guess, the reader takes both "a 1" and "a=1" as a=1. A header with encoding 6
    // settles the matter: "a=1 b" then gives a the value "1 b", and "a 1" holds no entry. The
    // literal full of \1 is split before the digit 1, which would otherwise join the escape as
    // \11, and its s suffix keeps the zero byte at the end.
    const std::pair<std::string, const char*> cases[] = {
        {"a 1", "a=1"},
        {R"({"a": 1})", "a=1"},
        {"[\n\t\"x\",\n\tnull,\n\t2\n]\n", "0=x 1= 2=2"},
        {"[\n    \"x\"\n    null\n]\n", "0=x 1="},
        {"\1\1\1\1a\1\1\1"
         "1\0"s,
         "a=1"},
        {"a=1\n", "a=1"},
        {"[section]\nkey=1 2\nnote\n", "(4,1): error: unexpected end of input"},
        {"a.\nb.c = 1\n", "a. b.c= 1"},
        {"[ 1, 2 ]", "0=1 1=2"},
        {"[1, 2]", "0=1 1=2"},
        {"  \n# nothing\n", ""},
        {frame("") + "a=1", "a=1"},
        {frame("") + "[\n\t1\n]\n", "0=1"},
        {frame("encoding 6") + "a=1 b", "a=1 b"},
        {frame("encoding 6") + "a 1", ""},
        {frame("encoding PB_STORE_ENCODING_STANDARD") + "a 1\nb", "(6,2): error: unexpected end of input"},
        {frame("encoding PB_STORE_ENCODING_JSON") + " 5", "(5,2): error: non-object/array JSON value"},
        {frame("encoding PB_STORE_ENCODING_LEGACY_BINARY") + "a 1", "error: invalid binary store encoding"},
        {frame("encoding JSON"), "error: header malformed"},
        {frame("encoding 9"), "error: header malformed"},
        {"===\nPB_STORE\na 1\n", "(4): error: trailing separator line missing"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), expected) << bytes;
    }
}

TEST(StoreEncoding, ATextThatNoReadingFitsFailsWhereTheLikelierReadingFailed) {
    // A wrong escape is reported at the character after the backslash: in the first text the
    // backslash is in column 8 and the place is (1,9). The message shows which reading was the
    // likelier one, as with the trailing content after JSON data in the third text.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"a": "\u00e9", "b": 1})", "(1,9): error: invalid escape sequence"},
        {"{\n    \"a\": [\n        true,\n        \"\\u00e9\"\n    ]\n}\n", "(4,11): error: invalid escape sequence"},
        {R"({"a": 1} x)", "(1,10): error: trailing content after JSON data"},
        {"a 1\nb", "(2,2): error: unexpected end of input"},
        {"a 1 2", "(1,5): error: unexpected token"},
        {"{ a 1}", "(1,7): error: unexpected end of input"},
        {"[\n    \"a\"\n    \"b\n]\n", "(3,7): error: invalid token"},
        {"[1, 2", "(1,6): error: unexpected end of input"},
        {"objects {\n    x.y {\n", "(3,1): error: unexpected end of input"},
        {"[\n\t1.5,\n\t\"\\u00e9\"\n]\n", "(3,4): error: invalid escape sequence"},
        {"5", "(1,1): error: non-object/array JSON value"},
        {"\xFF", "error: invalid charset encoding"},
        {frame("") + "a 1\nb", "(6,2): error: unexpected end of input"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), expected) << bytes;
    }
}

TEST(StoreEncoding, BrokenTextIsNoStoreThoughSomeOfItsLinesReadAsLegacyText) {
    // The line "b=2 3" would do as legacy text, but "a 1" before it has neither an equals sign nor
    // a final dot. The whole is then read as standard text and fails at b=2. In the texts that do
    // pass as legacy, each line that is not blank has one or the other.
    const std::pair<std::string, const char*> cases[] = {
        {"a 1\nb=2 3\n", "(2,1): error: invalid address"},
        {"name \"vx\"\nport 12100\nhost 10.0.0.1\nx=1\n", "(4,1): error: invalid address"},
        {frame("") + "name \"vx\"\nport 12100\nhost 10.0.0.1\nx=1\n", "(8,1): error: invalid address"},
        {"[\n    1\n    2.\n", "(4,1): error: unexpected end of input"},
        {"a 1\nb 2\xFF\nc.d=3\n", "error: invalid charset encoding"},
        {"{\n\t\"a\": \"x\",\n\t\"b\": 1\n}\nc=\xFF\n", "error: invalid charset encoding"},
        {"x=1\ny.z=2\n", "x=1 y.z=2"},
        {"x=1\n\n \t\ny.\n", "x=1 y."},
        {frame("") + "x=1\ny.z=2\n", "x=1 y.z=2"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), expected) << bytes;
    }
}

TEST(StoreEncoding, NoTextReadsAsTheCharactersThatItsOverlongFormsOrSurrogatesImitate) {
    // C0 AF is an overlong form of the slash and ED A0 80 is a surrogate, and UTF-8 allows
    // neither. Accepting them would yield characters that the bytes do not properly spell. The
    // first literal is split because the e of "etc" would otherwise count as another hex digit of
    // the escape.
    const std::string texts[] = {
        "path \"..\xC0\xAF..\xC0\xAF"
        "etc\xC0\xAFshadow\"",
        "path /\xE0\x80\xAF/\xF0\x80\x80\xAF/",
        "a x\xC0\x80y",
        "a \"\xED\xA0\x80\"",
        "[\"\xC0\xAF\xC0\xAE\xC0\xAE\"]",
    };
    for (const std::string& bytes : texts) {
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), "error: invalid charset encoding") << bytes;
        for (const int64_t encoding : {PB_STORE_ENCODING_HEADERLESS_STANDARD, PB_STORE_ENCODING_HEADERLESS_JSON}) {
            EXPECT_PRED_FORMAT2(testing::IsSubstring, "error: invalid charset encoding",
                                outcome(Ref(pbStoreDecodeHeaderless(pb::buffer(bytes), nullptr, encoding))))
                << bytes;
        }
    }
}

/// Stores "a" within one another, `levels` of them counting the outermost, with `innermost` in the innermost.
Ref<PbStore> nestedStores(int levels, const char* innermost = "x 1") {
    Ref store = test::store(innermost);
    // The innermost store is the first level, so there is one pass fewer than levels: 3 levels
    // give a.a.x=1.
    for (int level = 1; level < levels; ++level) {
        Ref outer = pbStoreCreate();
        pbStoreSetStoreCstr(outer.slot(), "a", -1, store);
        store = outer;
    }
    return store;
}

TEST(StoreEncoding, EveryEncodingReadsBackStoresAsDeepAsTheyNestAndRefusesDeeperOnes) {
    for (int64_t encoding = PB_STORE_ENCODING_HEADERLESS_STANDARD;
         encoding <= PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY; ++encoding) {
        SCOPED_TRACE(encoding);
        const Ref deepest = nestedStores(100);
        const Ref bytes = pbStoreEncodeHeaderless(deepest, encoding);
        EXPECT_EQ(outcome(Ref(pbStoreDecodeHeaderless(bytes, nullptr, encoding))), test::storePaths(deepest));
        EXPECT_EQ(outcome(Ref(pbStoreDecode(bytes, nullptr))), test::storePaths(deepest));

        // An empty store or array is a level too.
        for (const Ref<PbStore>& tooDeepStore :
             {nestedStores(101), nestedStores(100, "x {}"), nestedStores(100, "x []")}) {
            // Writing 101 levels still works. It is reading that has to refuse them, also when the
            // encoding is guessed.
            const Ref tooDeep = pbStoreEncodeHeaderless(tooDeepStore, encoding);
            EXPECT_TRUE(pbStoreDecodeResultIsError(Ref(pbStoreDecodeHeaderless(tooDeep, nullptr, encoding))));
            EXPECT_TRUE(pbStoreDecodeResultIsError(Ref(pbStoreDecode(tooDeep, nullptr))));
        }
    }
}

TEST(StoreEncoding, AJsonErrorIsCarriedAlong) {
    for (const std::string& bytes : {frame("encoding PB_STORE_ENCODING_JSON") + "a 1", R"({"a": "\u00e9"})"s}) {
        const Ref result = pbStoreDecode(pb::buffer(bytes), nullptr);
        const Ref error = pbStoreDecodeResultError(result);
        ASSERT_TRUE(error) << bytes;
        EXPECT_EQ(pbStoreDecodeErrorCode(error), PB_STORE_DECODE_ERROR_CODE_JSON_ENCODING) << bytes;
        EXPECT_TRUE(pbStoreDecodeErrorHasJsonDecodeError(error)) << bytes;
        EXPECT_FALSE(pbStoreDecodeResultHasHeader(result)) << bytes;
    }
}

TEST(StoreEncoding, HostileInputFailsCleanly) {
    // Thousands of openings without an end must lead to an error and not use up the stack. The
    // last unit needs its s suffix, as it holds a zero byte that would otherwise end the string.
    const std::pair<std::string, int> cases[] = {
        {"\x7F", 1 << 20}, {"[", 50'000}, {"a {", 50'000}, {R"({"a":)", 50'000}, {"\1\1\1\1a\0\1"s, 50'000},
    };
    for (const auto& [unit, count] : cases) {
        std::string bytes;
        for (int index = 0; index < count; ++index) {
            bytes += unit;
        }
        for (const int64_t encoding : {PB_STORE_ENCODING_HEADERLESS_STANDARD, PB_STORE_ENCODING_HEADERLESS_JSON,
                                       PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY}) {
            EXPECT_TRUE(pbStoreDecodeResultIsError(Ref(pbStoreDecodeHeaderless(pb::buffer(bytes), nullptr, encoding))));
        }
        const Ref error = pbStoreDecodeResultError(Ref(pbStoreDecode(pb::buffer(bytes), nullptr)));
        ASSERT_TRUE(error) << unit;
        EXPECT_TRUE(pbStoreDecodeErrorHasLocation(error)) << unit;
    }
}

TEST(StoreHeader, KeepsTypeVersionAndInfo) {
    Ref written = pbStoreHeaderCreateFromSort(pbStoreSort(), true);
    const Ref bare = written;
    // Until here bare and written share one header, so the info must go into a copy.
    pbStoreHeaderGenerateInfo(written.slot());
    EXPECT_FALSE(pbStoreHeaderHasInfo(bare));

    Ref<PbStoreHeader> read;
    EXPECT_STORE(Ref(pbStoreTryDecode(Ref(pbStoreEncode(test::store("a 1"), written)), nullptr, read.slot())), "a 1");
    ASSERT_TRUE(read);
    EXPECT_TRUE(pbStoreHeaderIsTypeSort(read, pbStoreSort()));
    EXPECT_FALSE(pbStoreHeaderIsTypeSort(read, pbStringSort()));
    EXPECT_TRUE(pb::equal(Ref(pbStoreHeaderModuleVersion(read)), Ref(pbModuleVersion(pbModule()))));
    EXPECT_FALSE(pbStoreHeaderHasEncoding(read));

    const Ref info = pbHeaderInfoStore(Ref(pbStoreHeaderInfo(read)));
    EXPECT_EQ(pbStoreLength(info), 5);
    EXPECT_EQ(pb::utf8(pb::readText(info, "productName")), "vornixad");
    EXPECT_TRUE(pbStoreEquals(info, Ref(pbHeaderInfoStore(Ref(pbStoreHeaderInfo(written))))));
}

TEST(StoreHeader, LeavesOutAnInfoThatIsNotValid) {
    // One bad field is enough to leave out the whole info, while the header and the store are
    // still read. Nothing follows the frame, which reads as an empty store and not as a failure.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"productName {}", true},
        {"productName Vornixad", false},
        {"productFriendlyName \"a  b\"", false},
        {"productVersion \"4.14\"", false},
        {"generateTime soon", false},
    };
    for (const auto& [info, valid] : cases) {
        Ref<PbStoreHeader> header;
        ASSERT_TRUE(Ref(pbStoreTryDecode(pb::buffer(frame("info { " + info + " }")), nullptr, header.slot())));
        EXPECT_EQ(pbStoreHeaderHasInfo(header), valid) << info;
    }
}

}  // namespace
