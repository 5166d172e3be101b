/*
 * Converts bytes to text and back in each charset and compares the outcome with fixed cases, with
 * iconv and with a short table of corrections. decode and encode convert whole values and give
 * nullopt where the library refuses, while decodeOneByOne and encodeChars send the same work
 * through sources and sinks. A Device stands at the far end of a stream and can be made to fail.
 * The random tests ask iconv first what is valid and then expect the same under the strict,
 * ignoring and replacing flags.
 */
#include <pb/pb_charset.h>

#include <pb/pb_buffer_byte_source.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "support/abort.hpp"

using namespace std::literals;

namespace {

constexpr int64_t strict = PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER;
constexpr int64_t ignoreInvalid = PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS;
// With this flag a mark gets no special treatment: it neither sets the byte order nor disappears,
// but reaches the text as a character.
constexpr int64_t keepMark = PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK;
constexpr int64_t insertMark = PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK;

std::optional<std::u32string> decode(int64_t charset, std::string_view bytes, int64_t flags = 0) {
    const Ref text = pbCharsetTryConvertBufferToStringWithFlags(charset, pb::buffer(bytes), flags);
    // A refusal is a null text and becomes nullopt, so it cannot be taken for an empty result.
    return text ? std::optional(std::u32string(pb::chars(text))) : std::nullopt;
}

std::optional<std::string> encode(int64_t charset, std::u32string_view text, int64_t flags = 0) {
    const Ref bytes = pbCharsetTryConvertStringToBufferWithFlags(charset, pb::string(text), flags);
    return bytes ? std::optional(std::string(pb::byteText(bytes))) : std::nullopt;
}

std::u32string decodeOneByOne(int64_t charset, std::string_view bytes, int64_t flags) {
    const Ref bufferSource = pbBufferByteSourceCreate(pb::buffer(bytes));
    const Ref byteSource = pbBufferByteSourceByteSource(bufferSource);
    const Ref source = pbCharsetCreateCharSource(byteSource, charset, flags);
    std::u32string text;
    // Asking for one character at a time forces the source to keep its state between reads. An end
    // and an error both stop the loop, so a caller cannot tell them apart from the text.
    for (PbChar ch = 0; pbCharSourceReadChars(source, &ch, 1) == 1;) {
        text += ch;
    }
    return text;
}

std::string ianaName(int64_t charset) {
    return pb::utf8(Ref(pbCharsetToIanaName(charset)));
}

std::optional<std::u32string> decodeWithIconv(int64_t charset, std::string bytes) {
    // No character takes less than one byte, so one place for each byte is enough.
    std::u32string text(bytes.size(), U'\0');
    char* in = bytes.data();
    char* out = reinterpret_cast<char*>(text.data());
    size_t inLeft = bytes.size();
    size_t outLeft = text.size() * sizeof(PbChar);

    iconv_t converter = iconv_open("UTF-32LE", ianaName(charset).c_str());
    iconv(converter, &in, &inLeft, &out, &outLeft);
    // Some converters hold a character back to join it with a following one. The call without
    // input makes them write it.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    iconv_close(converter);
    // outLeft counts bytes, while the text counts characters of four bytes.
    text.resize(text.size() - outLeft / sizeof(PbChar));
    // iconv stops in front of what is invalid or cut short, so input left over is the sign of a
    // refusal and the result of the first call is not needed.
    return inLeft == 0 ? std::optional(text) : std::nullopt;
}

/// What iconv writes for the text, or nothing where it refuses a character of it.
std::optional<std::string> encodeWithIconv(int64_t charset, std::u32string text) {
    // No character takes more than four bytes in these charsets. There is no room for a byte order
    // mark, so callers name a UTF with its byte order, for which iconv writes none.
    std::string bytes(text.size() * sizeof(PbChar), '\0');
    char* in = reinterpret_cast<char*>(text.data());
    char* out = bytes.data();
    size_t inLeft = text.size() * sizeof(PbChar);
    size_t outLeft = bytes.size();

    iconv_t converter = iconv_open(ianaName(charset).c_str(), "UTF-32LE");
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(converter);
    bytes.resize(bytes.size() - outLeft);
    return converted ? std::optional(bytes) : std::nullopt;
}

/// The far end of a character stream. As a source it fails after its bytes; as a sink it notes what it is asked to do.
struct Device : pb::Object<Device> {
    static constexpr char sortName[] = "TEST_DEVICE";

    std::string bytes;
    std::vector<int64_t> writeSizes;
    // Makes write report a failure, although the bytes and their count are still noted.
    bool full = false;

    static bool read(PbObj* closure, uint8_t* bytes, int64_t maxCount, int64_t* count) {
        std::string& rest = pb::as<Device>(closure)->bytes;
        *count = static_cast<int64_t>(rest.copy(reinterpret_cast<char*>(bytes), maxCount));
        rest.erase(0, *count);
        // The call that hands out the last bytes already reports the failure, so a source gets
        // data and an error together.
        return !rest.empty();
    }

    static bool write(PbObj* closure, const uint8_t* bytes, int64_t count) {
        Device* device = pb::as<Device>(closure);
        device->bytes.append(bytes, bytes + count);
        device->writeSizes.push_back(count);
        return !device->full;
    }
};

Ref<PbCharSink> sinkInto(Device* device, int64_t charset, int64_t flags = 0) {
    const auto flush = [](PbObj*) { return true; };
    const Ref bytes = pb___ByteSinkCreate(Device::write, flush, pb::obj(device));
    return pbCharsetCreateCharSink(bytes, charset, flags);
}

/// Through a sink, since a string holds no value beyond U+10FFFF.
std::optional<std::string> encodeChars(int64_t charset, std::u32string_view text, int64_t flags) {
    const Ref device = pb::make<Device>();
    const Ref sink = sinkInto(device, charset, flags);
    // A sink keeps characters in a block, so the last bytes reach the device only with the flush,
    // and a failure may show in either call.
    if (!pbCharSinkWriteChars(sink, text.data(), std::ssize(text)) || !pbCharSinkFlush(sink)) {
        return std::nullopt;
    }
    return device->bytes;
}

/// What the published mapping file says of a byte. The C library strays from it in a few.
std::optional<std::u32string> published(int64_t charset, uint8_t byte) {
    const std::map<int64_t, std::map<uint8_t, PbChar>> corrections = {
        {PB_CHARSET_MSFT_CP875,
         {{0x6A, U'|'},
          {0x74, 0xA0},
          {0xDD, 0x0387},
          {0xDC, 0x1A},
          {0xE1, 0x1A},
          {0xEC, 0x1A},
          {0xED, 0x1A},
          {0xFC, 0x1A},
          {0xFD, 0x1A}}},
        {PB_CHARSET_MSFT_CP1026, {{0x9D, 0xB8}, {0xBC, 0xAF}}},
    };
    // Only the listed bytes are corrected; the others of these two charsets still come from iconv.
    if (corrections.contains(charset) && corrections.at(charset).contains(byte)) {
        return std::u32string{corrections.at(charset).at(byte)};
    }
    return decodeWithIconv(charset, {static_cast<char>(byte)});
}

TEST(SingleByteCharsets, EveryByteDecodesAsPublishedAndMapsBack) {
    // The single-byte charsets are those numbered below PB_CHARSET_UTF_8.
    for (int64_t charset = 0; charset < PB_CHARSET_UTF_8; ++charset) {
        std::map<std::u32string, std::string> lowestBytes;
        for (int value = 0; value < 256; ++value) {
            const std::string byte{static_cast<char>(value)};
            const std::optional text = published(charset, value);
            // Where the byte has no character, text is nullopt and the strict conversion has to
            // refuse it.
            EXPECT_EQ(decode(charset, byte, strict), text) << ianaName(charset) << " " << std::hex << value;
            if (text) {
                // emplace keeps the first entry, and the values count upwards, so the lowest byte
                // stays. In cp875 both 0xDC and 0xE1 give 0x1A, and 0xE1 does not replace the
                // earlier entry.
                lowestBytes.emplace(*text, byte);
            }
        }
        // NFC turns this character of cp875 into one that cp875 lacks.
        lowestBytes.erase(U"\u0387");
        for (const auto& [text, byte] : lowestBytes) {
            EXPECT_EQ(encode(charset, text, strict), byte) << ianaName(charset);
        }
    }
}

/// A single-byte sink writes what is in NFC. A surrogate alone stays a character there, which composes with nothing and
/// has no byte; a value beyond U+10FFFF is the replacement character, which has none either. The bytes are those of
/// Python's codecs after its NFC.
TEST(SingleByteCharsets, JoinNothingAcrossWhatHasNoByte) {
    // In the first case the surrogate keeps the accent from joining the a, so each of the two
    // becomes a question mark. In the third, e and o each join the accent right after them and
    // only the surrogate between is replaced. The two surrogates of the last case make one
    // character and hence one question mark.
    const struct {
        int64_t charset;
        std::u32string_view text;
        std::string_view replaced;
        std::string_view ignored;
    } cases[] = {
        {PB_CHARSET_ASCII, U"a\xD800\u0301", "a??", "a"},
        {PB_CHARSET_ASCII, U"r\xDC00m", "r?m", "rm"},
        {PB_CHARSET_ISO_8859_1, U"e\u0301\xD800o\u0302", "\xE9?\xF4", "\xE9\xF4"},
        {PB_CHARSET_ISO_8859_1, U"e\xDBFF\u0301", "e??", "e"},
        {PB_CHARSET_ISO_8859_1, U"e\x110000\u0301", "e??", "e"},
        {PB_CHARSET_ISO_8859_1, U"x\xD83D\xDE00", "x?", "x"},
    };
    for (const auto& [charset, text, replaced, ignored] : cases) {
        SCOPED_TRACE(ianaName(charset) + " " + testing::PrintToString(std::u32string(text)));
        EXPECT_EQ(encodeChars(charset, text, 0), replaced);
        EXPECT_EQ(encodeChars(charset, text, ignoreInvalid), ignored);
        EXPECT_EQ(encodeChars(charset, text, strict), std::nullopt);
    }
}

TEST(Charsets, Decode) {
    // Only a mark at the very start of the text is taken away, and only one: of two in a row the
    // second stays. In UTF-8 an invalid byte before it counts as a character when it is replaced,
    // so the mark stays, but not when it is ignored.
    const struct {
        int64_t charset;
        std::string_view bytes;
        std::u32string_view text;
        int64_t flags = 0;
    } cases[] = {
        {PB_CHARSET_UTF_8, "", U""},
        {PB_CHARSET_UTF_8, "\xC2\x80\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
         U"\u0080\u0800\uD7FF\uE000\U0010FFFF"},
        {PB_CHARSET_UTF_8, "\xEF\xBB\xBF\xEF\xBB\xBFx", U"\uFEFFx"},
        {PB_CHARSET_UTF_8, "\xEF\xBB\xBFx", U"\uFEFFx", keepMark},
        {PB_CHARSET_UTF_8, "\x80\xEF\xBB\xBFx", U"\uFFFD\uFEFFx"},
        {PB_CHARSET_UTF_8, "\x80\xEF\xBB\xBFx", U"x", ignoreInvalid},
        {PB_CHARSET_UTF_8, "x\xEF\xBB\xBF", U"x\uFEFF"},
        {PB_CHARSET_UTF_8, "\xF8x\x80", U"\uFFFDx\uFFFD"},
        {PB_CHARSET_UTF_16, "x\0\xFF\xFE"sv, U"x\uFEFF"},
        {PB_CHARSET_UTF_16, "\xFF\xFEx\0"sv, U"x"},
        {PB_CHARSET_UTF_16, "\xFE\xFF\0x"sv, U"x"},
        {PB_CHARSET_UTF_16, "\xFE\xFF\0x"sv, U"\uFFFE\u7800", keepMark},
        {PB_CHARSET_UTF_16_BE, "\xFE\xFF\0x"sv, U"\uFEFFx"},
        {PB_CHARSET_UTF_16_LE, "\xFF\xFE\x3D\xD8\0\xDE"sv, U"\uFEFF\U0001F600"},
        {PB_CHARSET_UTF_16, "\xFE\xFF\xD8\x3D\xDE\0"sv, U"\U0001F600"},
        {PB_CHARSET_UTF_32, "\xFF\xFE\0\0x\0\0\0"sv, U"x"},
        {PB_CHARSET_UTF_32, "\0\0\xFE\xFF\0\0\0x"sv, U"x"},
        {PB_CHARSET_UTF_32, "\0\0\x11\0\xFF\xFE\0\0"sv, U"\uFEFF", ignoreInvalid},
        {PB_CHARSET_UTF_32_BE, "\0\0\xFE\xFF\0\0\xD7\xFF"sv, U"\uFEFF\uD7FF"},
    };
    // Without a mark, UTF-16 reads as little-endian. FE FF 00 78 is therefore "x" when the mark is
    // heeded, but U+FFFE and U+7800 when it is not. The charsets with a named byte order keep a
    // mark as a character.
    for (const auto& [charset, bytes, text, flags] : cases) {
        EXPECT_EQ(decode(charset, bytes, flags), text) << testing::PrintToString(bytes);
        // The same bytes must give the same text however small the reads are.
        EXPECT_EQ(decodeOneByOne(charset, bytes, flags), text) << testing::PrintToString(bytes);
    }
}

TEST(Charsets, InvalidInputIsReplacedLeftOutOrRefused) {
    const struct {
        int64_t charset;
        std::string bytes;
        // In "x\xED\xBF\xBF\x80\x80\x80" the lead byte names a sequence of three, which gives
        // three replacements, and the three continuation bytes after it give one more. In the case
        // with 1023 letters, E2 is byte 1024 and 82 is byte 1025, so a reader in blocks of 1024
        // would get the sequence in two parts.
        std::u32string replaced;
    } cases[] = {
        {PB_CHARSET_ASCII, "x\x80y", U"x\uFFFDy"},
        {PB_CHARSET_ASCII, std::string(2000, '\xFF'), std::u32string(2000, 0xFFFD)},
        {PB_CHARSET_UTF_8, "\xC3x", U"\uFFFDx"},
        {PB_CHARSET_UTF_8, "\x80\x80\x80x\xF8\x88\x80\x80\x80y", U"\uFFFDx\uFFFDy"},
        // Overlong forms, encoded surrogates and code points beyond U+10FFFF: one invalid character for each maximal
        // part, that is the lead byte and each continuation byte of the sequence it names. A run of continuation bytes
        // beyond that sequence is one invalid character, as such a run is elsewhere.
        {PB_CHARSET_UTF_8, "\xC0\xAF|\xE0\x80\xAF|\xED\xA0\x80|\xF0\x80\x80\xAF|\xF4\x90\x80\x80|\xF5\x80\x80\x80",
         U"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|"
         U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {PB_CHARSET_UTF_8,
         "..\xC0\xAF..\xC0\xAF"
         "etc\xC0\xAFshadow",
         U"..\uFFFD\uFFFD..\uFFFD\uFFFD"
         "etc\uFFFD\uFFFDshadow"},
        {PB_CHARSET_UTF_8, "x\xC0\x80y\xC1\xBF\xBFz\xED\xBF\xBF\x80\x80\x80",
         U"x\uFFFD\uFFFDy\uFFFD\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Cut short: the parts that were there.
        {PB_CHARSET_UTF_8, "\xE0\x80x\xF0\x8F\xBFy\xF4\x90z\xF7",
         U"\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFDy\uFFFD\uFFFDz\uFFFD"},
        {PB_CHARSET_UTF_8, std::string(1023, 'x') + "\xE2\x82", std::u32string(1023, U'x') + U"\uFFFD"},
        {PB_CHARSET_UTF_16, "x\0y"s, U"x\uFFFD"},
        {PB_CHARSET_UTF_32, "\0\0\x11\0x\0\0\0y\0"s, U"\uFFFDx\uFFFD"},
    };
    for (auto [charset, bytes, text] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(decode(charset, bytes), text);
        EXPECT_EQ(decodeOneByOne(charset, bytes, 0), text);
        EXPECT_EQ(decode(charset, bytes, strict), std::nullopt);
        // None of the inputs encodes U+FFFD itself, so taking out the replacements leaves what an
        // ignoring conversion should give. The binding is a copy, which is why text may change.
        std::erase(text, 0xFFFD);
        // With both flags set, ignoring wins over refusing.
        EXPECT_EQ(decode(charset, bytes, strict | ignoreInvalid), text);
    }
}

/// A pair of surrogates is one character, and a surrogate on its own is invalid (RFC 2781). The replacements are those
/// of Python's codecs, and what reads under the abort flag is what iconv takes.
TEST(Charsets, SurrogatesPairInUtf16AndStandNowhereAlone) {
    // After a high surrogate, a second one makes the first invalid but can still begin a pair
    // itself: 3D D8 3D D8 00 DE is one replacement and then U+1F600. A high surrogate followed by
    // half a unit at the end is one replacement, not two. In UTF-32 surrogates never pair, so each
    // is replaced.
    const struct {
        int64_t charset;
        std::string bytes;
        std::u32string replaced;
    } cases[] = {
        {PB_CHARSET_UTF_16_LE, "\x3D\xD8\0\xDE"s, U"\U0001F600"},
        {PB_CHARSET_UTF_16_BE, "\xDB\xFF\xDF\xFF"s, U"\U0010FFFF"},
        {PB_CHARSET_UTF_16_LE, "\0\xD8x\0"s, U"\uFFFDx"},
        {PB_CHARSET_UTF_16_LE, "x\0\0\xDC"s, U"x\uFFFD"},
        {PB_CHARSET_UTF_16_LE, "\0\xDE\x3D\xD8\0\xDE"s, U"\uFFFD\U0001F600"},
        {PB_CHARSET_UTF_16_LE, "\x3D\xD8\x3D\xD8\0\xDE"s, U"\uFFFD\U0001F600"},
        {PB_CHARSET_UTF_16_LE, "x\0\x3D\xD8"s, U"x\uFFFD"},
        {PB_CHARSET_UTF_16_LE, "x\0\x3D\xD8y"s, U"x\uFFFD"},
        {PB_CHARSET_UTF_32_LE, "\0\xD8\0\0"s, U"\uFFFD"},
        {PB_CHARSET_UTF_32_LE, "\x3D\xD8\0\0\0\xDE\0\0x\0\0\0"s, U"\uFFFD\uFFFDx"},
        {PB_CHARSET_UTF_32_BE, "\0\0\xDF\xFFx"s, U"\uFFFD\uFFFD"},
    };
    for (auto [charset, bytes, text] : cases) {
        SCOPED_TRACE(ianaName(charset) + " " + testing::PrintToString(bytes));
        EXPECT_EQ(decode(charset, bytes), text);
        EXPECT_EQ(decodeOneByOne(charset, bytes, 0), text);
        // iconv supplies the text for whole pairs and nullopt for all the rest.
        EXPECT_EQ(decode(charset, bytes, strict), decodeWithIconv(charset, bytes));
        std::erase(text, 0xFFFD);
        EXPECT_EQ(decode(charset, bytes, ignoreInvalid), text);
    }
}

/// Valid input is what iconv takes, and it reads as iconv reads it, over texts made of the pieces around the limits:
/// the bytes of UTF-8, the units of UTF-16 and UTF-32, and a unit cut short.
TEST(Charsets, AreValidExactlyWhereIconvSaysSo) {
    // The UTF-8 pieces contain no EF, so they cannot form a byte order mark, which decode would
    // drop from the start. The marks among the UTF-16 and UTF-32 pieces do no harm, since charsets
    // with a named byte order keep them.
    const std::pair<int64_t, std::vector<std::string>> alphabets[] = {
        {PB_CHARSET_UTF_8, {"\x41", "\x80", "\x8F", "\x90", "\x9F", "\xA0", "\xBF", "\xC0", "\xC1", "\xC2",
                            "\xDF", "\xE0", "\xE1", "\xED", "\xEE", "\xF0", "\xF3", "\xF4", "\xF5", "\xFF"}},
        {PB_CHARSET_UTF_16_LE, {"A\0"s, "\xFF\xD7", "\0\xD8"s, "\xFF\xDB", "\0\xDC"s, "\xFF\xDF", "\xFF\xFE", "A"}},
        {PB_CHARSET_UTF_16_BE, {"\0A"s, "\xD7\xFF", "\xD8\0"s, "\xDB\xFF", "\xDC\0"s, "\xDF\xFF", "\xFE\xFF", "A"}},
        {PB_CHARSET_UTF_32_LE,
         {"A\0\0\0"s, "\0\xD8\0\0"s, "\xFF\xDF\0\0"s, "\xFF\xFF\x10\0"s, "\0\0\x11\0"s, "\xFF\xFF\xFF\xFF",
          "\xFF\xFE\0\0"s, "A\0"s}},
        {PB_CHARSET_UTF_32_BE,
         {"\0\0\0A"s, "\0\0\xD8\0"s, "\0\0\xDF\xFF"s, "\0\x10\xFF\xFF"s, "\0\x11\0\0"s, "\x80\0\0\0"s, "\0\0\xFE\xFF"s,
          "\0A"s}},
    };
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const auto& [charset, alphabet] : alphabets) {
        for (int round = 0; round < 8'000; ++round) {
            std::string bytes;
            // Lengths run from 0 to 5 pieces in turn, so the empty text is covered too.
            for (int length = round % 6; length > 0; --length) {
                bytes += alphabet[random() % alphabet.size()];
            }
            const std::optional expected = decodeWithIconv(charset, bytes);
            const std::string trace = ianaName(charset) + " " + testing::PrintToString(bytes);
            ASSERT_EQ(decode(charset, bytes, strict), expected) << trace;
            if (expected) {
                // Text that is valid must read the same when nothing is there to refuse.
                ASSERT_EQ(decode(charset, bytes), expected) << trace;
            }
        }
    }
}

TEST(Charsets, Encode) {
    const struct {
        int64_t charset;
        std::u32string_view text;
        // nullopt stands for a refusal, as in encode.
        std::optional<std::string_view> bytes;
        int64_t flags = 0;
    } cases[] = {
        {PB_CHARSET_ASCII, U"x\u00E9\uFFFD\U00010041", "x???", insertMark},
        {PB_CHARSET_ASCII, U"x\u00E9", "x", ignoreInvalid},
        {PB_CHARSET_ASCII, U"x\u00E9", std::nullopt, strict},
        {PB_CHARSET_ASCII, U"\u00E9xyz", std::nullopt, strict},
        {PB_CHARSET_ASCII, U"x\xD800", std::nullopt, strict},
        {PB_CHARSET_MSFT_CP037, U"A\u20AC", "\xC1\x6F"},
        {PB_CHARSET_ISO_8859_1, U"e\u0301\u212B", "\xE9\xC5"},
        {PB_CHARSET_UTF_8, U"\xD83D\xDE00x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {PB_CHARSET_UTF_8, U"x\xDFFF", "x", ignoreInvalid},
        {PB_CHARSET_UTF_8, U"x\xD800", std::nullopt, strict},
        {PB_CHARSET_UTF_8, U"", "\xEF\xBB\xBF", insertMark},
        {PB_CHARSET_UTF_16, U"x", "\xFF\xFEx\0"sv, insertMark},
        {PB_CHARSET_UTF_16, U"\xD83D\xDE00", "\xFD\xFF\xFD\xFF"},
        {PB_CHARSET_UTF_16_BE, U"x", "\xFE\xFF\0x"sv, insertMark},
        {PB_CHARSET_UTF_32, U"x", "\xFF\xFE\0\0x\0\0\0"sv, insertMark},
    };
    // U+10041 must become a question mark and not the A that its low byte would be. In cp037 the
    // question mark is 6F. e with U+0301 becomes E9 and U+212B becomes C5, because the text is
    // composed before it is looked up. UTF-8 replaces with U+FFFD, which is EF BF BD, once for
    // each surrogate. A mark is written even for an empty text, but ASCII has none to write.
    for (const auto& [charset, text, bytes, flags] : cases) {
        EXPECT_EQ(encode(charset, text, flags), bytes) << ianaName(charset) << " " << testing::PrintToString(text);
    }
}

TEST(Charsets, EveryPlaneSurvivesEveryUtf) {
    std::u32string text = U"\x7F\x80\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    // A step of 23 takes some 48,000 characters from all planes, and the text starts with the
    // limits that the step may miss.
    for (PbChar ch = 0; ch <= PB_CHAR_MAX; ch += 23) {
        // A surrogate has no place in any UTF and would make the strict conversion refuse the
        // whole text.
        if (!pbUnicodeIsOtherSurrogate(ch)) {
            text += ch;
        }
    }
    for (const int64_t charset :
         {PB_CHARSET_UTF_8, PB_CHARSET_UTF_16_BE, PB_CHARSET_UTF_16_LE, PB_CHARSET_UTF_32_BE, PB_CHARSET_UTF_32_LE}) {
        // value() throws on a refusal, which ends the test before the missing bytes are used.
        const std::string bytes = encode(charset, text, strict).value();
        // Compared inside EXPECT_TRUE so that a failure does not print the whole text.
        EXPECT_TRUE(decodeWithIconv(charset, bytes) == text) << ianaName(charset);

        EXPECT_TRUE(decode(charset, bytes, strict) == text) << ianaName(charset);
    }
}

/// No UTF holds a surrogate alone or a value beyond U+10FFFF, and a sink takes two surrogates as two such values. What
/// is invalid is what iconv refuses, over texts made of the characters around the limits.
TEST(CharsetSink, ReplacesLeavesOutOrRefusesWhatIconvRefuses) {
    constexpr std::u32string_view alphabet =
        U"x\u00E9\u20AC\uD7FF\xD800\xDBFF\xDC00\xDFFF\xD83D\xDE00\uE000\uFFFD\uFFFF"
        U"\U00010000\U0001F600\U0010FFFF\x110000\xFFFFFFFF";
    // The second charset is the one that iconv is asked for. Plain UTF-16 and UTF-32 are written
    // here as little-endian and without a mark, while iconv would put a mark in front under those
    // names.
    const std::pair<int64_t, int64_t> charsets[] = {
        {PB_CHARSET_UTF_8, PB_CHARSET_UTF_8},         {PB_CHARSET_UTF_16, PB_CHARSET_UTF_16_LE},
        {PB_CHARSET_UTF_16_BE, PB_CHARSET_UTF_16_BE}, {PB_CHARSET_UTF_16_LE, PB_CHARSET_UTF_16_LE},
        {PB_CHARSET_UTF_32, PB_CHARSET_UTF_32_LE},    {PB_CHARSET_UTF_32_BE, PB_CHARSET_UTF_32_BE},
        {PB_CHARSET_UTF_32_LE, PB_CHARSET_UTF_32_LE},
    };
    std::mt19937 random(52);
    for (const auto& [charset, sameAs] : charsets) {
        for (int round = 0; round < 2000; ++round) {
            std::u32string text;
            std::generate_n(std::back_inserter(text), round % 7, [&] { return alphabet[random() % alphabet.size()]; });
            std::u32string replaced;
            std::u32string kept;
            for (const PbChar ch : text) {
                // Each character can be judged alone, because a sink never joins two surrogates
                // into one character.
                const bool valid = encodeWithIconv(sameAs, {ch}).has_value();
                replaced += valid ? ch : 0xFFFD;
                kept += valid ? std::u32string{ch} : U"";
            }
            const std::string trace = ianaName(charset) + " " + testing::PrintToString(text);
            // One invalid character anywhere makes both sides refuse the whole text.
            ASSERT_EQ(encodeChars(charset, text, strict), encodeWithIconv(sameAs, text)) << trace;
            ASSERT_EQ(encodeChars(charset, text, ignoreInvalid), encodeWithIconv(sameAs, kept)) << trace;
            ASSERT_EQ(encodeChars(charset, text, 0), encodeWithIconv(sameAs, replaced)) << trace;
        }
    }
}

TEST(CharsetSink, WritesInBlocksAndReportsAFailedOne) {
    // A block holds up to 1024 bytes and never part of a character: 342 characters of three bytes
    // are 1026, written as 1023 and 3. A text that fills a block exactly, such as 256 characters
    // of four bytes, must not cause an empty write after it.
    const struct {
        int64_t charset;
        std::u32string text;
        std::vector<int64_t> writeSizes;
    } cases[] = {
        {PB_CHARSET_ASCII, std::u32string(2000, U'x'), {1024, 976}},
        {PB_CHARSET_UTF_8, std::u32string(342, 0x20AC), {1023, 3}},
        {PB_CHARSET_UTF_16, std::u32string(600, U'x'), {1020, 180}},
        {PB_CHARSET_UTF_32, std::u32string(256, U'x'), {1024}},
    };
    for (const auto& [charset, text, writeSizes] : cases) {
        SCOPED_TRACE(ianaName(charset));
        const Ref device = pb::make<Device>();
        // Nothing flushes this sink explicitly, yet the last, partly filled block has to be at the
        // device once the statement is over.
        EXPECT_TRUE(pbCharSinkWrite(sinkInto(device, charset), pb::string(text)));
        EXPECT_EQ(device->writeSizes, writeSizes);

        device->full = true;
        EXPECT_FALSE(pbCharSinkWrite(sinkInto(device, charset), pb::string(text)));
        const Ref sink = sinkInto(device, charset);
        // One character stays in the block, so the full device is not noticed until the flush.
        EXPECT_TRUE(pbCharSinkWriteChar(sink, U'x'));
        EXPECT_FALSE(pbCharSinkFlush(sink));
    }
}

TEST(CharsetSource, AReadErrorIsNeverACleanEnd) {
    // Each input holds a whole x, and all but the first go on with a character that is cut short.
    const std::pair<int64_t, std::string> cases[] = {
        {PB_CHARSET_ASCII, "x"},
        {PB_CHARSET_UTF_8, "x\xE2\x82"},
        {PB_CHARSET_UTF_16, "x\0y"s},
        {PB_CHARSET_UTF_32, "x\0\0\0y\0"s},
    };
    for (const auto& [charset, bytes] : cases) {
        // Ignoring invalid characters must not hide a failed read.
        for (const int64_t flags : {int64_t{0}, ignoreInvalid}) {
            const Ref byteSource = pb___ByteSourceCreate(Device::read, nullptr, pb::make<Device>(bytes).obj());
            const Ref source = pbCharsetCreateCharSource(byteSource, charset, flags);
            Ref text = pbStringCreate();
            pbCharSourceRead(source, text.slot(), -1);
            // The cut character gives no replacement here. At a clean end it would, as "x\0y" does
            // in UTF-16 above, but after an error nobody knows whether more bytes were to come.
            EXPECT_EQ(pb::utf8(text), "x") << ianaName(charset);
            EXPECT_TRUE(pbCharSourceError(source)) << ianaName(charset);
        }
    }
}

TEST(CharsetNames, EachLeadsBackToItsCharset) {
    // Charsets are numbered from 0 without a gap, so the loop ends behind the last one,
    // PB_CHARSET_UTF_32_LE.
    for (int64_t charset = 0; PB_CHARSET_OK(charset); ++charset) {
        EXPECT_EQ(pbCharsetFromString(Ref(pbCharsetToString(charset))), charset);
        EXPECT_EQ(pbCharsetFromIanaName(Ref(pbCharsetToIanaName(charset))), charset);
        // -1 means that a charset has no code page, and there is then nothing to map back.
        if (const int64_t codePage = pbCharsetToWindowsCodePage(charset); codePage != -1) {
            EXPECT_EQ(pbCharsetFromWindowsCodePage(codePage), charset);
        }
    }
    EXPECT_EQ(pbCharsetFromWindowsCodePage(0), -1);
    EXPECT_ABORT(ianaName(-1), "PB_CHARSET_OK( cs )");
    EXPECT_ABORT(decode(PB_CHARSET_UTF_32_LE + 1, ""), "PB_CHARSET_OK( charset )");
}

TEST(CharsetNames, AliasesMatchWholeAndInAnyCase) {
    const std::pair<const char*, int64_t> cases[] = {
        {"ansi_x3.4-1968", PB_CHARSET_ASCII},
        {"LATIN1", PB_CHARSET_ISO_8859_1},
        {"\u212AOI8-R", PB_CHARSET_KOI_8R},
        {"037", PB_CHARSET_MSFT_CP037},
        {"37", -1},
        {"latin1 l1", -1},
        {" UTF-8", -1},
        {"", -1},
    };
    // U+212A is the Kelvin sign, which matches k when case is ignored, so the comparison goes
    // beyond ASCII. An alias must fit as a whole: "37" is not "037", two aliases in one string are
    // none, and a leading space is not skipped.
    for (const auto& [name, charset] : cases) {
        EXPECT_EQ(pbCharsetFromIanaName(pb::string(name)), charset) << name;
    }
}

TEST(CharsetFlags, AreNormalisedOnTheWayToAndFromText) {
    // Every bit but one is set, including bits without a name, which are dropped. Refusing and
    // ignoring are both set as well, and only ignoring remains, as it does when converting.
    const Ref text = pbCharsetFlagsToString(~keepMark);
    EXPECT_EQ(pb::utf8(text), "PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS|PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK");
    EXPECT_EQ(pbCharsetFlagsFromString(text), ignoreInvalid | insertMark);
    // A number may stand beside a name, with spaces around the bar. The 2 brings in the ignoring
    // flag, which again displaces the refusing one.
    EXPECT_EQ(pbCharsetFlagsFromString(pb::string("PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER | 2")), ignoreInvalid);
}

}  // namespace
