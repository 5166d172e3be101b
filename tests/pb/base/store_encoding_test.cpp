#include <pb/pb_store_encoding.h>

#include <pb/pb_message.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "support/command.hpp"
#include "support/store.hpp"

namespace {

using namespace std::string_literals;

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
    return test::storePaths(Ref(pbStoreDecodeResultStore(result)));
}

class EveryEncoding : public testing::TestWithParam<int64_t> {};
INSTANTIATE_TEST_SUITE_P(StoreEncoding, EveryEncoding, testing::Range<int64_t>(0, 8));

TEST_P(EveryEncoding, LoadAndSaveIsStable) {
    const int64_t encoding = GetParam();
    Ref header = pbStoreHeaderCreateFromSort(pbStoreSort(), true);
    pbStoreHeaderSetEncoding(header.slot(), encoding);
    const Ref original = test::store(nested);
    const Ref bytes = pbStoreEncode(original, header);

    Ref<PbStoreHeader> foundHeader = header;
    const Ref loaded = pbStoreTryDecode(bytes, nullptr, foundHeader.slot());
    ASSERT_EQ(test::storePaths(loaded), test::storePaths(original));
    if (pbStoreEncodingToHeaderless(encoding) <= PB_STORE_ENCODING_HEADERLESS_JSON) {
        EXPECT_STORE(loaded, nested);
    }
    EXPECT_EQ(foundHeader == nullptr, pbStoreEncodingIsHeaderless(encoding));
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

TEST(StoreEncoding, GuessesUnlessTheHeaderNamesTheEncoding) {
    const std::pair<std::string, const char*> cases[] = {
        {"a 1", "a=1"},
        {R"({"a": 1})", "a=1"},
        {"\1\1\1\1a\1\1\1"
         "1\0"s,
         "a=1"},
        {"a=1\n", "a=1"},
        {"[ 1, 2 ]", "0=1.000000 1=2"},
        {"[1, 2]", "0=1 1=2"},
        {"a 1\nb", ""},
        {"5", ""},
        {frame("") + "a=1", "a=1"},
        {frame("encoding 6") + "a=1 b", "a=1 b"},
        {frame("encoding PB_STORE_ENCODING_STANDARD") + "a 1\nb", "(6,2): error: unexpected end of input"},
        {frame("encoding PB_STORE_ENCODING_JSON") + " 5", "error: non-object/array JSON value"},
        {frame("encoding PB_STORE_ENCODING_LEGACY_BINARY") + "a 1", "error: invalid binary store encoding"},
        {frame("encoding JSON"), "error: header malformed"},
        {frame("encoding 9"), "error: header malformed"},
        {"===\nPB_STORE\na 1\n", "(4): error: trailing separator line missing"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), expected) << bytes;
    }
}

TEST(StoreEncoding, AJsonErrorIsCarriedAlong) {
    const Ref result = pbStoreDecode(pb::buffer(frame("encoding PB_STORE_ENCODING_JSON") + "a 1"), nullptr);
    const Ref error = pbStoreDecodeResultError(result);
    ASSERT_TRUE(error);
    EXPECT_EQ(pbStoreDecodeErrorCode(error), PB_STORE_DECODE_ERROR_CODE_JSON_ENCODING);
    EXPECT_TRUE(pbStoreDecodeErrorHasJsonDecodeError(error));
    EXPECT_FALSE(pbStoreDecodeResultHasHeader(result));
}

TEST(StoreEncoding, HostileInputFailsCleanly) {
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
        EXPECT_EQ(outcome(Ref(pbStoreDecode(pb::buffer(bytes), nullptr))), "");
    }
}

TEST(StoreHeader, KeepsTypeVersionAndInfo) {
    Ref written = pbStoreHeaderCreateFromSort(pbStoreSort(), true);
    const Ref bare = written;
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
