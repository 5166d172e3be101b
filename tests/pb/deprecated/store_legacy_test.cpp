#include <pb/pb_store_legacy.h>

#include <pb/pb_charset.h>
#include <pb/pb_nlf_flags.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <sys/resource.h>

#include "pb/deprecated/hex.hpp"
#include "support/store.hpp"

namespace {

Ref<PbStore> fromBinary(std::string_view hex) {
    return pbStoreLegacyBinaryTryDecodeFromBuffer(test::fromHex(hex));
}

Ref<PbStore> fromText(std::string_view text, int64_t charsetFlags = 0) {
    return pbStoreLegacyTextTryDecodeFromBuffer(pb::buffer(text), PB_CHARSET_UTF_8, charsetFlags, PB_NLF_FLAGS_ALL);
}

std::string repeated(std::string_view unit, int count) {
    std::string text;
    while (count-- > 0) {
        text += unit;
    }
    return text;
}

/// Without the kernel's time, which goes into fresh pages and varies tenfold.
double userSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}

TEST(StoreLegacyBinary, KeepsAddressesTextsAndNesting) {
    const struct {
        const char* store;
        const char* hex;
        const char* readBack;
    } cases[] = {
        {"", "00", ""},
        {"a 1", "01 01 01 01 61 01 01 01 31 00", R"(a "1")"},
        {"s []", "01 01 01 01 73 00 01 00", "s {}"},
        {"[ x y ]", "01 02 01 01 30 01 01 01 78 00 01 01 31 01 01 01 79 00", "0 x \n 1 y"},
    };
    for (const auto& [store, hex, readBack] : cases) {
        EXPECT_EQ(test::toHex(Ref(pbStoreLegacyBinaryEncodeToBuffer(test::store(store)))), hex);
        EXPECT_STORE(fromBinary(hex), readBack);
    }
}

TEST(StoreLegacyBinary, ReadsWhatOnlyAPeerWouldWrite) {
    const std::pair<std::string, std::string> cases[] = {
        {"01 02 01 01 61 01 01 01 31 00 01 01 61 01 01 01 32 00", "a=2"},
        {"01 02 01 01 61 01 01 01 31 00 01 01 61 00 00", "a=1"},
        {"01 01 01 01 61 01 01 01 31 01 00", "a."},
        {"81 01", "(null)"},
        {"01 01 01 03 61 20 62 00 00", "(null)"},
        {"01 01 00 00 00", "(null)"},
        {"01 01 01 01 61 00", "(null)"},
        {"00 00", "(null)"},
        {repeated("01 01 01 01 61 00 01 ", 99) + "00", repeated("a.", 99)},
        {repeated("01 01 01 01 61 00 01 ", 100) + "00", "(null)"},
    };
    for (const auto& [hex, paths] : cases) {
        EXPECT_EQ(test::storePaths(fromBinary(hex)), paths) << hex;
    }
}

TEST(StoreLegacyBinary, ADecoderMayHoldMore) {
    const Ref decoder = pbDecoderCreate(test::fromHex("00 81 01 00"));
    EXPECT_TRUE(pbDecoderTryDecodeStore(decoder, nullptr));
    EXPECT_FALSE(pbDecoderTryDecodeStore(decoder, nullptr));
    EXPECT_TRUE(pbDecoderError(decoder));
}

TEST(StoreLegacyBinary, TheOrderOfAddressesCostsLittle) {
    static constexpr int64_t count = 50'000;
    const auto processorTime = [](auto addressAt) {
        const Ref encoder = pbEncoderCreate();
        pbEncoderEncodeInt(encoder, count);
        for (int64_t index = 0; index < count; ++index) {
            pbEncoderEncodeString(encoder, pb::format("%07i", addressAt(index)));
            pbEncoderEncodeOptionalString(encoder, pb::string(""));
            pbEncoderEncodeOptionalStore(encoder, nullptr);
        }
        const double start = userSeconds();
        EXPECT_EQ(pbStoreLength(Ref(pbStoreLegacyBinaryTryDecodeFromBuffer(Ref(pbEncoderBuffer(encoder))))), count);
        return userSeconds() - start;
    };
    const double limit = 0.1 + 4 * processorTime([](int64_t index) { return index; });
    EXPECT_LT(processorTime([](int64_t index) { return count - index; }), limit);
    // From both ends inwards, each address belongs in the middle, which is where a dictionary is slowest.
    EXPECT_LT(processorTime([](int64_t index) { return index % 2 == 0 ? index : 2 * count - index; }), limit);
}

TEST(StoreLegacyText, WritesALineForEachLeaf) {
    constexpr std::string_view store = R"(
        a "1"
        b { c x
            d {} }
        e.f "%\00000A\002028\002029g=h\00D83D"
    )";
    const Ref text = pbStoreLegacyTextTryEncodeToBuffer(test::store(store), PB_CHARSET_UTF_8, 0, PB_NLF_FLAG_CRLF);
    EXPECT_EQ(pb::byteText(text), "a=1\r\nb.c=x\r\nb.d.\r\ne\\.f=%%%00000a%002028%002029g=h%00d83d\r\n");
    EXPECT_STORE(fromText(pb::byteText(text)), store);
}

TEST(StoreLegacyText, SkipsWhatItCannotUse) {
    const std::pair<std::string, std::string> cases[] = {
        {"x\n=1\n a = 1\na\\b=2\na\\", "a= 1"},
        {"b.c=1\nb=2\na=1\nb.d=2\na=3", "a=3 b.c=1 b.d=2"},
        {"b.junk", "b."},
        {"a=%000041%110000%%000041%41", "a=A%%110000%%000041%%41"},
        {"a=\xFF", "a=\uFFFD"},
        {repeated("a.", 99) + "b=1", repeated("a.", 99) + "b=1"},
    };
    for (const auto& [text, paths] : cases) {
        EXPECT_EQ(test::storePaths(fromText(text)), paths);
    }
}

TEST(StoreLegacyText, FailsOnlyWithItsStreamOrOnStoresNestedTooDeep) {
    constexpr int64_t strict = PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER;
    EXPECT_FALSE(fromText("a=1\nb=\xFF", strict));
    for (const std::string& text :
         {repeated("a.", 100), repeated("a.", 50'000) + "b=1", "c=1\n" + repeated("a.", 100) + "b=1"}) {
        EXPECT_FALSE(fromText(text)) << text.size();
    }
    EXPECT_FALSE(
        Ref(pbStoreLegacyTextTryEncodeToBuffer(test::store("a €"), PB_CHARSET_ISO_8859_1, strict, PB_NLF_FLAG_LF)));
}

}  // namespace
