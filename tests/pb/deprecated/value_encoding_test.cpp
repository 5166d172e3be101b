#include <pb/pb_decoder.h>
#include <pb/pb_encoder.h>

#include <pb/pb_identifier.h>
#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "pb/deprecated/hex.hpp"

namespace {

Ref<PbDecoder> decoderOf(std::string_view hex) {
    return pbDecoderCreate(test::fromHex(hex));
}

template <class T>
std::string encoded(void (*encode)(PbEncoder*, T), std::type_identity_t<T> value) {
    const Ref encoder = pbEncoderCreate();
    encode(encoder, value);
    return test::toHex(Ref(pbEncoderBuffer(encoder)));
}

/// A success must use up the bytes; a failure must leave 0 and a decoder in error.
template <class T>
std::optional<T> decoded(bool (*decode)(PbDecoder*, T*), std::string_view hex) {
    const Ref decoder = decoderOf(hex);
    T value = 1;
    const bool success = decode(decoder, &value);
    EXPECT_EQ(pbDecoderRemaining(decoder), 0) << hex;
    EXPECT_EQ(pbDecoderError(decoder), !success) << hex;
    EXPECT_TRUE(success || value == 0) << hex;
    return success ? std::optional(value) : std::nullopt;
}

TEST(ValueEncoding, Ints) {
    const std::pair<int64_t, const char*> written[] = {
        {0, "00"},
        {1, "01 01"},
        {-1, "81 01"},
        {255, "01 ff"},
        {256, "02 01 00"},
        {-256, "82 01 00"},
        {PB_INT_MAX, "08 7f ff ff ff ff ff ff ff"},
        {PB_INT_MIN, "88 80 00 00 00 00 00 00 00"},
    };
    for (const auto& [value, hex] : written) {
        EXPECT_EQ(encoded(pbEncoderEncodeInt, value), hex);
        EXPECT_EQ(decoded(pbDecoderTryDecodeInt, hex), value);
    }

    const std::pair<const char*, std::optional<int64_t>> onlyRead[] = {
        {"80", 0},
        {"02 00 05", 5},
        {"7f 01 01 05", 5},
        {"ff 01 01 05", -5},
        {"ff 7f 01 01 02 01 00", -256},
        {"7f ff 00", 0},
        {"09 00 7f ff ff ff ff ff ff ff", PB_INT_MAX},
        {"08 80 00 00 00 00 00 00 00", std::nullopt},
        {"88 80 00 00 00 00 00 00 01", std::nullopt},
        {"7f 81 01 05", std::nullopt},
        {"7f 08 7f ff ff ff ff ff ff ff", std::nullopt},
        {"02 01", std::nullopt},
        {"7f", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [hex, value] : onlyRead) {
        EXPECT_EQ(decoded(pbDecoderTryDecodeInt, hex), value) << hex;
    }
}

TEST(ValueEncoding, NestedCountsMayBeAsLongAsTheInput) {
    const std::string chain(1 << 20, '\x7F');
    EXPECT_FALSE(pbDecoderTryDecodeInt(Ref(pbDecoderCreate(pb::buffer(chain))), nullptr));
    EXPECT_TRUE(pbDecoderTryDecodeInt(Ref(pbDecoderCreate(pb::buffer(chain + '\0'))), nullptr));
}

TEST(ValueEncoding, CharsAndBools) {
    const std::pair<PbChar, const char*> written[] = {
        {0x41, "41"},         {0x80, "80 00 80"},    {0xE9, "80 00 e9"},
        {0x20AC, "80 20 ac"}, {0x1F600, "81 f6 00"}, {0x10FFFF, "90 ff ff"},
    };
    for (const auto& [ch, hex] : written) {
        EXPECT_EQ(encoded(pbEncoderEncodeChar, ch), hex);
        EXPECT_EQ(decoded(pbDecoderTryDecodeChar, hex), ch);
    }
    EXPECT_EQ(decoded(pbDecoderTryDecodeChar, "80 00 41"), U'A');
    for (const char* hex : {"a0 00 00", "91 00 00", "80 00"}) {
        EXPECT_EQ(decoded(pbDecoderTryDecodeChar, hex), std::nullopt);
    }
    EXPECT_EQ(decoded(pbDecoderTryDecodeBool, "01"), true);
    EXPECT_EQ(decoded(pbDecoderTryDecodeBool, "02"), std::nullopt);
}

TEST(ValueEncoding, StringsBuffersAndVectors) {
    Ref vector = pbVectorCreate();
    pbVectorAppendString(vector.slot(), pb::string("a"));
    pbVectorAppendInt(vector.slot(), 7);

    EXPECT_EQ(encoded(pbEncoderEncodeString, pb::string("hé")), "01 02 68 80 00 e9");
    EXPECT_EQ(encoded(pbEncoderEncodeString, pb::string("")), "00");
    EXPECT_EQ(encoded(pbEncoderEncodeOptionalString, nullptr), "00");
    EXPECT_EQ(encoded(pbEncoderEncodeOptionalString, pb::string("a")), "01 01 01 61");
    EXPECT_EQ(encoded(pbEncoderEncodeBuffer, test::fromHex("ff 00")), "01 02 ff 00");
    EXPECT_EQ(encoded(pbEncoderEncodeStringVector, vector), "01 02 01 01 61 01 01 37");

    const Ref decoder = decoderOf("01 02 68 80 00 e9 00 01 01 02 ff 00 01 02 01 01 61 01 01 37 81 05");
    Ref<PbString> string;
    Ref<PbBuffer> buffer;
    ASSERT_TRUE(pbDecoderTryDecodeString(decoder, string.slot()));
    EXPECT_EQ(pb::utf8(string), "hé");
    EXPECT_TRUE(pbDecoderTryDecodeOptionalString(decoder, string.slot()) && !string);
    ASSERT_TRUE(pbDecoderTryDecodeOptionalBuffer(decoder, buffer.slot()));
    EXPECT_EQ(test::toHex(buffer), "ff 00");
    ASSERT_TRUE(pbDecoderTryDecodeStringVector(decoder, vector.slot()));
    EXPECT_EQ(pb::utf8(Ref(pbVectorToString(vector))), "<a, 7>");
    EXPECT_TRUE(pbDecoderTryDecodeStringVector(decoder, vector.slot()) && pbVectorLength(vector) == 0);
}

TEST(ValueEncoding, CountsBeyondTheInputFail) {
    for (const char* hex : {"01 05 61 61 61 61", "08 7f ff ff ff ff ff ff ff 00"}) {
        Ref string = pb::string("stale");
        EXPECT_FALSE(pbDecoderTryDecodeString(decoderOf(hex), string.slot()) || string);
        EXPECT_FALSE(pbDecoderTryDecodeBuffer(decoderOf(hex), nullptr));
        EXPECT_FALSE(pbDecoderTryDecodeStringVector(decoderOf(hex), nullptr));
        EXPECT_FALSE(pbDecoderTryDecodeStore(decoderOf(hex), nullptr));
    }
    EXPECT_FALSE(pbDecoderTryDecodeString(decoderOf("81 01 61"), nullptr));
    EXPECT_FALSE(pbDecoderTryDecodeBuffer(decoderOf("81 01 61"), nullptr));
}

TEST(ValueEncoding, AFailedDecoderStaysFailed) {
    const Ref decoder = decoderOf("aa bb cc 02 00 00");
    Ref raw = test::fromHex("11");
    ASSERT_TRUE(pbDecoderTrySkip(decoder, 1) && pbDecoderTryRead(decoder, raw.slot(), 2));
    EXPECT_EQ(test::toHex(raw), "11 bb cc");
    EXPECT_EQ(pbDecoderOffset(decoder), 3);

    EXPECT_FALSE(pbDecoderTryDecodeBool(decoder, nullptr));
    EXPECT_EQ(pbDecoderOffset(decoder), 6);
    EXPECT_FALSE(pbDecoderTrySkip(decoder, 0));
    EXPECT_FALSE(pbDecoderTryDecodeOptionalStore(decoder, nullptr));
}

TEST(ValueEncoding, ABadIdentifierLeavesTheDecoderReading) {
    const Ref identifier = pbIdentifierCreate();
    const Ref encoder = pbEncoderCreate();
    pbEncoderEncodeBuffer(encoder, pb::buffer(std::string(32, 'a')));
    pbEncoderEncodeIdentifier(encoder, identifier);

    const Ref decoder = pbDecoderCreate(Ref(pbEncoderBuffer(encoder)));
    Ref<PbIdentifier> found;
    EXPECT_FALSE(pbDecoderTryDecodeIdentifier(decoder, found.slot()));
    EXPECT_TRUE(pbDecoderTryDecodeIdentifier(decoder, found.slot()));
    EXPECT_TRUE(pb::equal(found, identifier));
}

TEST(ValueEncoding, LaterWritesLeaveATakenBufferAlone) {
    const Ref encoder = pbEncoderCreate();
    pbEncoderWriteOne(encoder, 1);
    pbEncoderWriteZero(encoder, 1);
    const Ref taken = pbEncoderBuffer(encoder);
    pbEncoderWriteEncoder(encoder, encoder);
    EXPECT_EQ(test::toHex(taken), "ff 00");
    EXPECT_EQ(test::toHex(Ref(pbEncoderBuffer(encoder))), "ff 00 ff 00");
}

}  // namespace
