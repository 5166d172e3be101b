/*
 * Checks the conversion between Unicode and Punycode, and the IDNA functions for labels and whole
 * names. Most tests walk a table of inputs and expected texts, with a refusal written as "(null)"
 * so that it fits beside ordinary results. A name that the converter would abort on is tested
 * through the predicate that guards it.
 */
#include <in/in_dns_idna.h>

#include <in/in_dns_punycode.h>
#include <pb/cxx/string.hpp>

#include "support/abort.hpp"

namespace {

struct Conversion {
    std::string from;
    std::string to;
};

// Keeps a refusal, which is null, apart from an empty result: decoding "" has to give "".
std::string text(const Ref<PbString>& string) {
    return string ? pb::utf8(string) : "(null)";
}

TEST(Punycode, ConvertsTheSamplesOfRfc3492) {
    const Conversion samples[] = {
        {"ليهمابتكلموشعربي؟", "egbpdaj6bu4bxfgehfvwxn"},
        {"他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
        {"他們爲什麽不說中文", "ihqwctvzc91f659drss3x8bo0yb"},
        {"Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
        {"למההםפשוטלאמדבריםעברית", "4dbcagdahymbxekheh6e0a7fei0b"},
        {"यहलोगहिन्दीक्योंनहींबोलसकतेहैं", "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {"なぜみんな日本語を話してくれないのか", "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {"세계의모든사람들이한국어를이해한다면얼마나좋을까",
         "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {"почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbadotcwatmq2g4l"},
        {"PorquénopuedensimplementehablarenEspañol", "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {"TạisaohọkhôngthểchỉnóitiếngViệt", "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {"3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
        {"安室奈美恵-with-SUPER-MONKEYS", "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {"Hello-Another-Way-それぞれの場所", "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {"ひとつ屋根の下2", "2-u9tlzr9756bt3uc0v"},
        {"MajiでKoiする5秒前", "MajiKoi5-783gue6qz075azm5e"},
        {"パフィーdeルンバ", "de-jg4avhby1noc0d"},
        {"そのスピードで", "d9juau41awczczp"},
        {"-> $1.00 <-", "-> $1.00 <--"},
    };
    // The samples run both ways, so capitals must survive too. Pure ASCII still gains a closing
    // delimiter, which is why "<-" becomes "<--".
    for (const auto& [unicode, encoded] : samples) {
        EXPECT_EQ(text(inDnsPunycodeTryEncode(pb::string(unicode), -1)), encoded);
        EXPECT_EQ(text(inDnsPunycodeTryDecode(pb::string(encoded), -1)), unicode);
    }
}

TEST(Punycode, DecodesEitherCaseAndRefusesMalformedText) {
    // For dn32g the digits 3, 13, 29, 28 and 6 have the weights 1, 35, 1225, 12250 and 122500 and
    // sum to 1113983; adding 128 gives U+10FFFF. One more, en32g, is past the last code point. The
    // digits of zz stop in the middle of a number, and forty nines overflow it.
    const Conversion cases[] = {
        {"BCHER-KVA", "BüCHER"},
        {"", ""},
        {"dn32g", "\U0010FFFF"},
        {"en32g", "(null)"},
        {"-abc", "(null)"},
        {"zz", "(null)"},
        {"ü-kva", "(null)"},
        {"bcher-k_a", "(null)"},
        {std::string(40, '9') + "a", "(null)"},
    };
    for (const auto& [encoded, decoded] : cases) {
        EXPECT_EQ(text(inDnsPunycodeTryDecode(pb::string(encoded), -1)), decoded) << encoded;
    }
}

TEST(Punycode, KeepsToTheMaximumLength) {
    // The limit counts characters of the result, not UTF-8 bytes: bücher fits in 6 although it
    // takes 7 bytes.
    EXPECT_EQ(text(inDnsPunycodeTryEncode(pb::string("bücher"), 9)), "bcher-kva");
    EXPECT_EQ(text(inDnsPunycodeTryEncode(pb::string("bücher"), 8)), "(null)");
    EXPECT_EQ(text(inDnsPunycodeTryDecode(pb::string("bcher-kva"), 6)), "bücher");
    EXPECT_EQ(text(inDnsPunycodeTryDecode(pb::string("bcher-kva"), 5)), "(null)");
}

TEST(Idna, ConvertsNamesToAscii) {
    // A label that is ASCII already keeps its case, while any other is lowered before it is
    // encoded. One closing dot is dropped. The last label just fits: 4 for the prefix, 55 letters,
    // a delimiter and 3 digits make 63.
    const Conversion cases[] = {
        {"BÜCHER.Test.", "xn--bcher-kva.Test"},
        {"XN--bcher-kva", "XN--bcher-kva"},
        {"straße.test", "strasse.test"},
        {"a\u3002b\uFF0Ec\uFF61", "a.b.c"},
        {"_sip._udp.-a-", "_sip._udp.-a-"},
        {std::string(63, 'a'), std::string(63, 'a')},
        {std::string(55, 'a') + "ü", "xn--" + std::string(55, 'a') + "-8yf"},
    };
    for (const auto& [name, ascii] : cases) {
        EXPECT_EQ(text(inDnsIdnaDomainNameToAscii(pb::string(name))), ascii);
    }
}

TEST(Idna, RefusesInvalidNames) {
    // The soft hyphen is mapped to nothing and so leaves an empty label.
    const std::string names[] = {
        "", ".", ".a", "a..b", "a..", "xn--ü", "\u00AD", "a\uE000", std::string(64, 'a'), std::string(56, 'a') + "ü"};
    for (const std::string& name : names) {
        EXPECT_FALSE(inDnsIdnaDomainNameOk(pb::string(name))) << name;
    }
    EXPECT_ABORT(Ref(inDnsIdnaDomainNameToAscii(pb::string("a..b"))).get(), "inDnsIdnaDomainNameOk");
}

TEST(Idna, PreparesALongLabelButNotAHugeOne) {
    const auto withSoftHyphens = [](size_t count) { return pb::string(U'a' + std::u32string(count, U'\u00AD')); };
    // The limit of 63 applies after mapping, so 101 characters that shrink to one pass.
    EXPECT_TRUE(inDnsIdnaLabelOk(withSoftHyphens(100)));
    EXPECT_FALSE(inDnsIdnaLabelOk(withSoftHyphens(10'000)));
}

TEST(Idna, DecodesOnlyLabelsThatEncodeBackToThemselves) {
    // What cannot be converted comes back unchanged. bcher-2pa decodes to bÜcher, which would be
    // lowered and encode as bcher-kva, so that label stays as it is; xn--abc- would encode as
    // plain abc.
    const Conversion cases[] = {
        {"xn--bcher-kva", "bücher"}, {"XN--BCHER-KVA", "BüCHER"},        {"BÜCHER", "BÜCHER"}, {"xn--zz", "xn--zz"},
        {"xn--abc-", "xn--abc-"},    {"xn--bcher-2pa", "xn--bcher-2pa"}, {"xn--", "xn--"},
    };
    for (const auto& [label, unicode] : cases) {
        EXPECT_EQ(text(inDnsIdnaLabelToUnicode(pb::string(label))), unicode);
    }
}

TEST(Idna, ComparesNamesAcrossFormsAndCase) {
    EXPECT_TRUE(inDnsIdnaDomainNameEquals(pb::string("BÜCHER.test"), pb::string("xn--bcher-kva.TEST.")));
    EXPECT_FALSE(inDnsIdnaDomainNameEquals(pb::string("bucher.test"), pb::string("xn--bcher-kva.test")));
}

}  // namespace
