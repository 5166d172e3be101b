/*
 * Keeps the charsets in one constant table and answers lookups in both directions from it. A
 * charset's value is its index there, so going from a charset is a checked array access. Going
 * from an IANA name, an alias or a code page number is a linear search, in which the first
 * matching row wins and -1 means that there is none. The names for the plain string conversions
 * are drawn from the same table at compile time, so the two cannot drift apart.
 */
#include <pb/pb_charset.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "runtime/components.hpp"
#include "unicode/name_rows.hpp"

namespace {

// Negative, so that it can equal no number that pbCharsetFromWindowsCodePage accepts.
constexpr int64_t noCodePage = -1;

struct Charset {
    pb::Name constant;
    std::string_view ianaName;
    int64_t windowsCodePage;
    std::string_view aliases;  ///< Separated by spaces.

    // Compares whole names without regard to case: "LATIN1" matches the alias "latin1", but
    // "latin" does not.
    bool isCalled(PbString* name) const {
        const auto isName = [name](std::string_view text) {
            return pbStringEqualsCaseFoldCstr(name, text.data(), std::ssize(text));
        };
        // Cuts one alias off per round. In "cp437 437 csPC8CodePage437" they start at 0, 6 and 10.
        // Behind the last one find gives npos, and substr cuts the huge count down to what is
        // left; start then becomes 27, past the 26 characters, and the loop ends. An empty list
        // skips the loop. Aliases must be parted by exactly one space, as a second one would
        // produce an empty alias.
        for (size_t start = 0; start < aliases.size();) {
            const std::string_view alias = aliases.substr(start, aliases.find(' ', start) - start);
            if (isName(alias)) {
                return true;
            }
            start += alias.size() + 1;
        }
        return isName(ianaName);
    }
};

// Rows stand in the order of the constants' values. Adjacent literals are joined as they are, so
// an alias list that goes on in the next line needs a space at the end of the piece before. An
// alias or code page number given to two rows would always find the earlier one.
constexpr Charset charsets[] = {
    {PB_NAME(PB_CHARSET_ASCII), "US-ASCII", 20127,
     "ANSI_X3.4-1968 iso-ir-6 ANSI_X3.4-1986 ISO_646.irv:1991 ASCII ascii ISO646-US us IBM367 cp367 367 csASCII "
     "ISO-10646-UCS-Basic csUnicodeASCII cp20127 20127"},
    {PB_NAME(PB_CHARSET_ISO_8859_1), "ISO-8859-1", 28591,
     "ISO_8859-1:1987 iso-ir-100 ISO_8859-1 latin1 l1 IBM819 CP819 819 csISOLatin1 ISO-10646-Unicode-Latin1 "
     "csUnicodeLatin1 ISO-10646 cp28591 28591"},
    {PB_NAME(PB_CHARSET_ISO_8859_2), "ISO-8859-2", 28592,
     "ISO_8859-2:1987 iso-ir-101 ISO_8859-2 latin2 l2 csISOLatin2 cp28592 28592"},
    {PB_NAME(PB_CHARSET_ISO_8859_3), "ISO-8859-3", 28593,
     "ISO_8859-3:1988 iso-ir-109 ISO_8859-3 latin3 l3 csISOLatin3 cp28593 28593"},
    {PB_NAME(PB_CHARSET_ISO_8859_4), "ISO-8859-4", 28594,
     "ISO_8859-4:1988 iso-ir-110 ISO_8859-4 latin4 l4 csISOLatin4 cp28594 28594"},
    {PB_NAME(PB_CHARSET_ISO_8859_5), "ISO-8859-5", 28595,
     "ISO_8859-5:1988 iso-ir-144 ISO_8859-5 cyrillic csISOLatinCyrillic cp28595 28595"},
    {PB_NAME(PB_CHARSET_ISO_8859_6), "ISO-8859-6", 28596,
     "ISO_8859-6:1987 iso-ir-127 ISO_8859-6 ECMA-114 ASMO-708 arabic csISOLatinArabic cp28596 28596"},
    {PB_NAME(PB_CHARSET_ISO_8859_7), "ISO-8859-7", 28597,
     "ISO_8859-7:1987 iso-ir-126 ISO_8859-7 ELOT_928 ECMA-118 greek greek8 csISOLatinGreek cp28597 28597"},
    {PB_NAME(PB_CHARSET_ISO_8859_8), "ISO-8859-8", 28598,
     "ISO_8859-8:1988 iso-ir-138 ISO_8859-8 hebrew csISOLatinHebrew cp28598 28598"},
    {PB_NAME(PB_CHARSET_ISO_8859_9), "ISO-8859-9", 28599,
     "ISO_8859-9:1989 iso-ir-148 ISO_8859-9 latin5 l5 csISOLatin5 cp28599 28599"},
    {PB_NAME(PB_CHARSET_ISO_8859_10), "ISO-8859-10", noCodePage,
     "ISO_8859-10:1992 iso-ir-157 ISO_8859-10 latin6 l6 csISOLatin6"},
    {PB_NAME(PB_CHARSET_ISO_8859_11), "ISO-8859-11", noCodePage, "ISO_8859-11"},
    {PB_NAME(PB_CHARSET_ISO_8859_13), "ISO-8859-13", 28603, "ISO_8859-13 latin7 l7 csISOLatin7 cp28603 28603"},
    {PB_NAME(PB_CHARSET_ISO_8859_14), "ISO-8859-14", noCodePage,
     "ISO_8859-14:1998 iso-ir-199 ISO_8859-14 ISO-8859-14 iso-celtic latin8 l8 csISOLatin8"},
    {PB_NAME(PB_CHARSET_ISO_8859_15), "ISO-8859-15", 28605, "ISO_8859-15 Latin-9 latin9 l9 csISOLatin9 cp28605 28605"},
    {PB_NAME(PB_CHARSET_ISO_8859_16), "ISO-8859-16", noCodePage,
     "ISO_8859-16:2001 iso-ir-226 ISO_8859-16 ISO-8859-16 latin10 l10 csISOLatin10"},
    {PB_NAME(PB_CHARSET_KOI_8R), "KOI8-R", 20866, "csKOI8R cp20866 20866"},
    {PB_NAME(PB_CHARSET_MSFT_CP037), "IBM037", 37,
     "cp037 ebcdic-cp-us ebcdic-cp-ca ebcdic-cp-wt ebcdic-cp-nl csIBM037 037"},
    {PB_NAME(PB_CHARSET_MSFT_CP437), "IBM437", 437, "cp437 437 csPC8CodePage437"},
    {PB_NAME(PB_CHARSET_MSFT_CP500), "IBM500", 500, "cp500 ebcdic-cp-be ebcdic-cp-ch csIBM500 500"},
    {PB_NAME(PB_CHARSET_MSFT_CP850), "IBM850", 850, "cp850 850 csPC850Multilingual"},
    {PB_NAME(PB_CHARSET_MSFT_CP852), "IBM852", 852, "cp852 852 csPCp852"},
    {PB_NAME(PB_CHARSET_MSFT_CP855), "IBM855", 855, "cp855 855 csIBM855"},
    {PB_NAME(PB_CHARSET_MSFT_CP857), "IBM857", 857, "cp857 857 csIBM857"},
    {PB_NAME(PB_CHARSET_MSFT_CP860), "IBM860", 860, "cp860 860 csIBM860"},
    {PB_NAME(PB_CHARSET_MSFT_CP861), "IBM861", 861, "cp861 861 csIBM861"},
    {PB_NAME(PB_CHARSET_MSFT_CP862), "IBM862", 862, "cp862 862 csPC862LatinHebrew"},
    {PB_NAME(PB_CHARSET_MSFT_CP863), "IBM863", 863, "cp863 863 csIBM863"},
    {PB_NAME(PB_CHARSET_MSFT_CP864), "IBM864", 864, "cp864 864 csIBM864"},
    {PB_NAME(PB_CHARSET_MSFT_CP865), "IBM865", 865, "cp865 865 csIBM865"},
    {PB_NAME(PB_CHARSET_MSFT_CP866), "IBM866", 866, "cp866 866 csIBM866"},
    {PB_NAME(PB_CHARSET_MSFT_CP869), "IBM869", 869, "cp869 869 cp-gr csIBM869"},
    {PB_NAME(PB_CHARSET_MSFT_CP874), "cp874", 874, "874"},
    {PB_NAME(PB_CHARSET_MSFT_CP875), "cp875", 875, "875"},
    {PB_NAME(PB_CHARSET_MSFT_CP1026), "IBM1026", 1026, "cp1026 csIBM1026 1026"},
    {PB_NAME(PB_CHARSET_MSFT_CP1250), "windows-1250", 1250, "cp1250 1250"},
    {PB_NAME(PB_CHARSET_MSFT_CP1251), "windows-1251", 1251, "cp1251 1251"},
    {PB_NAME(PB_CHARSET_MSFT_CP1252), "windows-1252", 1252, "cp1252 1252"},
    {PB_NAME(PB_CHARSET_MSFT_CP1253), "windows-1253", 1253, "cp1253 1253"},
    {PB_NAME(PB_CHARSET_MSFT_CP1254), "windows-1254", 1254, "cp1254 1254"},
    {PB_NAME(PB_CHARSET_MSFT_CP1255), "windows-1255", 1255, "cp1255 1255"},
    {PB_NAME(PB_CHARSET_MSFT_CP1256), "windows-1256", 1256, "cp1256 1256"},
    {PB_NAME(PB_CHARSET_MSFT_CP1257), "windows-1257", 1257, "cp1257 1257"},
    {PB_NAME(PB_CHARSET_MSFT_CP1258), "windows-1258", 1258, "cp1258 1258"},
    {PB_NAME(PB_CHARSET_UTF_8), "UTF-8", 65001, "cp65001 65001"},
    {PB_NAME(PB_CHARSET_UTF_16), "UTF-16", noCodePage, ""},
    {PB_NAME(PB_CHARSET_UTF_16_BE), "UTF-16BE", 1201, "ISO-10646-UCS-2 csUCS2 csUnicode cp1201 1201"},
    {PB_NAME(PB_CHARSET_UTF_16_LE), "UTF-16LE", 1200, "cp1200 1200"},
    {PB_NAME(PB_CHARSET_UTF_32), "UTF-32", noCodePage, ""},
    {PB_NAME(PB_CHARSET_UTF_32_BE), "UTF-32BE", noCodePage, "ISO-10646-UCS-4 csUCS4"},
    {PB_NAME(PB_CHARSET_UTF_32_LE), "UTF-32LE", noCodePage, ""},
};
// Indexing by value relies on this: with a row out of place, a charset would get its neighbour's
// names and code page.
static_assert(pb::isIndexedByValue(charsets));

// Sized by the table, so a new row brings its name along.
constexpr auto enumerantNames = [] {
    std::array<pb::Name, std::size(charsets)> names{};
    std::ranges::transform(charsets, names.begin(), &Charset::constant);
    return names;
}();
// Being initialised at compile time, the table is ready before any dynamic initialiser runs.
constinit pb::EnumTable enumerants{enumerantNames};

// The result refers to the static table and stays valid for as long as the program runs.
const Charset& charset(int64_t cs) {
    PB_ASSERT_AS(PB_CHARSET_OK(cs), "PB_CHARSET_OK( cs )");
    return charsets[cs];
}

// Takes any predicate on a row.
int64_t findCharset(auto matches) {
    const auto found = std::ranges::find_if(charsets, matches);
    return found == std::end(charsets) ? -1 : found->constant.value;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___Charset, enumerants);

// Goes by the names of the constants; IANA names and aliases are for pbCharsetFromIanaName.
int64_t pbCharsetFromString(PbString* name) {
    PB_ASSERT(name);
    return enumerants.parse(name);
}

PB_NEW(PbString) pbCharsetToString(int64_t cs) {
    return pb::string(charset(cs).constant.text);
}

// "ISO-8859-1", "latin1" and "28591" all lead to PB_CHARSET_ISO_8859_1. The -1 for an unknown name
// is no charset, so callers must check for it before they pass the result on.
int64_t pbCharsetFromIanaName(PbString* name) {
    PB_ASSERT(name);
    return findCharset([name](const Charset& candidate) { return candidate.isCalled(name); });
}

// Gives the main name whichever alias the charset was found by: "cp1252" comes back as
// "windows-1252".
PB_NEW(PbString) pbCharsetToIanaName(int64_t cs) {
    return pb::string(charset(cs).ianaName);
}

int64_t pbCharsetFromWindowsCodePage(int64_t cp) {
    // Keeps -1 from matching the first row that has no code page.
    PB_ASSERT(cp >= 0);
    return findCharset([cp](const Charset& candidate) { return candidate.windowsCodePage == cp; });
}

// Gives -1 for a charset without a code page. UTF-16 is one, while 1200 and 1201 belong to its
// variants of fixed byte order.
int64_t pbCharsetToWindowsCodePage(int64_t cs) {
    return charset(cs).windowsCodePage;
}
