/*
 * Builds DNS messages octet by octet and checks what the decoder makes of them, from the header
 * and the types of record to compressed names and malformed input. The builders return strings
 * that are joined with +, and response() has to come first, because the pointers in the tables are
 * offsets that count on its fixed question. A decoded record is compared through describe(), which
 * turns it into one line of text. A refused message is a null reference.
 */
#include <in/in_dns_message.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <random>

#include "support/abort.hpp"

namespace {

using Bytes = std::string;

Bytes u16(size_t value) {
    // High octet first, as DNS sends its numbers; bits above the low sixteen are dropped.
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

Bytes u32(size_t value) {
    return u16(value >> 16) + u16(value);
}

Bytes counted(const Bytes& text) {
    // The size is not checked, so 64 letters yield the octet 0x40, whose top two bits mark a
    // reserved label type. The empty text yields a single zero octet, the same as the root.
    return static_cast<char>(text.size()) + text;
}

// Two set top bits mark a pointer; the other 14 hold an offset from the start of the message.
Bytes pointerTo(size_t offset) {
    return u16(0xC000 | offset);
}

// Built by count, because a string made from the literal "\0" would be empty.
const Bytes root(1, '\0');
const Bytes questionName = pointerTo(12);

/// The header and the question for a.test, whose "test" is at offset 14 and whose root is at 19. It ends at 24.
Bytes response(size_t answers, size_t authorities = 0, size_t additionals = 0, size_t flags = 0x8180) {
    // The counts are written as given, so the caller has to append just as many records.
    return u16(0xBEEF) + u16(flags) + u16(1) + u16(answers) + u16(authorities) + u16(additionals) + counted("a") +
           counted("test") + root + u16(255) + u16(1);
}

// With the two octets of questionName, 12 octets precede the data, so the data of a first record
// starts at 24 + 12 = 36.
Bytes record(size_t type, const Bytes& data, const Bytes& name = questionName, size_t cls = 1, size_t ttl = 60) {
    return name + u16(type) + u16(cls) + u32(ttl) + u16(data.size()) + data;
}

Bytes soa(size_t serial, size_t refresh) {
    return questionName + counted("admin") + pointerTo(14) + u32(serial) + u32(refresh) + u32(3) + u32(4) + u32(5);
}

/// A name of that many octets once its pointer is resolved; from 202 to 264.
Bytes nameOfOctets(size_t octets) {
    // Three labels of 64 octets, one length octet, the y letters and the 8 octets of a.test: for
    // 255 that is 192 + 1 + 54 + 8.
    const Bytes longest = counted(Bytes(63, 'x'));
    return longest + longest + longest + counted(Bytes(octets - 201, 'y')) + questionName;
}

Ref<InDnsMessage> decode(const Bytes& bytes) {
    return inDnsMessageTryDecode(pb::buffer(bytes));
}

/// Name, type, class and TTL, then whatever data any getter gives.
std::string describe(const Ref<InDnsResourceRecord>& rr) {
    // A getter for another type of record adds nothing here, so one that answered out of turn
    // would show in the text and fail the comparison. The root prints as null.
    std::string text =
        pb::utf8(pb::format("%~s %i %i %i %#~s%#~s%#~s%#~o%#~o%#~o", inDnsResourceRecordName(rr),
                            inDnsResourceRecordType(rr), inDnsResourceRecordClass(rr), inDnsResourceRecordTtl(rr),
                            inDnsResourceRecordCname(rr), inDnsResourceRecordNs(rr), inDnsResourceRecordPtr(rr),
                            inDnsResourceRecordInA(rr), inDnsResourceRecordInAaaa(rr), inDnsResourceRecordInSrv(rr)));
    if (const Ref mx = inDnsResourceRecordMx(rr)) {
        text += pb::utf8(pb::format("%i %~s", inDnsDataMxPreference(mx), inDnsDataMxExchange(mx)));
    }
    if (const Ref zone = inDnsResourceRecordSoa(rr)) {
        text += pb::utf8(pb::format("%~s %~s %i %i %i %i %i", inDnsDataSoaMname(zone), inDnsDataSoaRname(zone),
                                    inDnsDataSoaSerial(zone), inDnsDataSoaRefresh(zone), inDnsDataSoaRetry(zone),
                                    inDnsDataSoaExpire(zone), inDnsDataSoaMinimum(zone)));
    }
    if (const Ref txt = inDnsResourceRecordTxt(rr)) {
        for (PbBuffer* buffer : pb::elements<PbBuffer>(inDnsDataTxtBuffersVector(txt))) {
            text += "[" + std::string(pb::byteText(buffer)) + "]";
        }
    }
    return text;
}

struct Case {
    Bytes bytes;
    std::string text;
};

// The pointers lead into the question, to 12, 14 or 19, so a record decodes alike wherever it is
// placed. The serial comes back signed, hence -1 for 0xFFFFFFFF. A type without a getter, such as
// 99, is accepted with data that would not pass for a name.
const Case wellFormed[] = {
    {record(1, u32(0xC0000201)), "a.test 1 1 60 192.0.2.1"},
    {record(28, Bytes(15, '\0') + '\1'), "a.test 28 1 60 ::1"},
    {record(2, pointerTo(14), root, 3), "null 2 3 60 test"},
    {record(5, counted("xn--bcher-kva") + questionName), "a.test 5 1 60 bücher.a.test"},
    {record(12, counted("b") + pointerTo(19)), "a.test 12 1 60 b"},
    {record(15, u16(10) + questionName), "a.test 15 1 60 10 a.test"},
    {record(6, soa(0xFFFFFFFF, 2)), "a.test 6 1 60 a.test admin.test -1 2 3 4 5"},
    {record(16, counted("ab") + counted("") + counted("c")), "a.test 16 1 60 [ab][][c]"},
    {record(16, ""), "a.test 16 1 60 "},
    {record(33, u16(1) + u16(2) + u16(5060) + questionName), "a.test 33 1 60 1 2 5060 a.test"},
    {record(33, u16(1) + u16(2) + u16(3) + root), "a.test 33 1 60 1 2 3 null"},
    {record(99, "\xC0\xFF", questionName, 1, 0x7FFFFFFF), "a.test 99 1 2147483647 "},
};

Bytes responseWithEveryRecord() {
    Bytes bytes = response(std::size(wellFormed));
    for (const Case& each : wellFormed) {
        bytes += each.bytes;
    }
    return bytes;
}

TEST(DnsMessage, DecodesEveryBitOfTheHeader) {
    // 0x2D73 is 0 0101 1 0 1 0 111 0011 in binary: a query, operation 5, authoritative, not
    // truncated, recursion desired but not available, response 3. The three set bits in between
    // must not leak into their neighbours.
    const std::pair<size_t, const char*> cases[] = {
        {0x8180, "false 0 false false true true 0"},
        {0x2D73, "true 5 true false true false 3"},
        {0xFA8F, "false 15 false true false true 15"},
    };
    for (const auto& [flags, expected] : cases) {
        const Ref message = decode(response(0, 0, 0, flags));
        ASSERT_TRUE(message);
        EXPECT_EQ(inDnsMessageId(message), 0xBEEF);
        EXPECT_EQ(pb::utf8(pb::format("%b %i %b %b %b %b %i", inDnsMessageIsQuery(message),
                                      inDnsMessageOperation(message), inDnsMessageAuthoritativeAnswer(message),
                                      inDnsMessageTruncation(message), inDnsMessageRecursionDesired(message),
                                      inDnsMessageRecursionAvailable(message), inDnsMessageResponse(message))),
                  expected);
    }
}

TEST(DnsMessage, DecodesEveryTypeOfRecord) {
    const Ref message = decode(responseWithEveryRecord());
    ASSERT_TRUE(message);
    ASSERT_EQ(inDnsMessageAnswerLength(message), std::ssize(wellFormed));
    for (int64_t index = 0; const Case& each : wellFormed) {
        EXPECT_EQ(describe(inDnsMessageAnswerResourceRecordAt(message, index++)), each.text);
    }
}

TEST(DnsMessage, FillsItsSectionsAndFollowsPointersToPointers) {
    // The first record starts at 24 with the two octets of b, so offset 26 holds a pointer itself,
    // which leads on to a.test at 12. A pointer to 24 takes in b as well.
    const Ref message =
        decode(response(1, 1, 1) + record(91, "", counted("b") + questionName) + record(92, "", pointerTo(26)) +
               record(93, "", counted("c") + pointerTo(24)) + "trailing bytes");
    ASSERT_TRUE(message);
    const Ref question = inDnsMessageQuestionRecordAt(message, 0);
    EXPECT_EQ(pb::utf8(Ref(inDnsQuestionRecordName(question))), "a.test");
    EXPECT_EQ(inDnsQuestionRecordType(question), 255);
    EXPECT_EQ(describe(inDnsMessageAnswerResourceRecordAt(message, 0)), "b.a.test 91 1 60 ");
    EXPECT_EQ(describe(inDnsMessageAuthorityResourceRecordAt(message, 0)), "a.test 92 1 60 ");
    EXPECT_EQ(describe(inDnsMessageAdditionalResourceRecordAt(message, 0)), "c.b.a.test 93 1 60 ");
}

TEST(DnsMessage, RefusesMalformedRecords) {
    // In xn--r6j the digits 17, 32 and 9 give 17 + 1120 + 11025 + 128 = 0x3002, a full stop to
    // IDNA, so the decoded label would split the name.
    const Case cases[] = {
        {record(99, "", pointerTo(24)), "a pointer to itself"},
        {record(99, "", counted("b") + pointerTo(24)), "a pointer into its own name"},
        {record(2, counted("b") + root, pointerTo(36)), "a pointer ahead"},
        {record(99, "", pointerTo(5)), "a pointer into the header"},
        {record(99, "", pointerTo(15)), "a pointer into a label"},
        {record(99, "", counted(Bytes(64, 'x')) + root), "a reserved label type"},
        {record(99, "", counted("b.") + questionName), "an empty label after joining"},
        {record(99, "", counted("xn--r6j") + questionName), "a label that decodes to a separator"},
        {record(99, "", counted("xn--ü") + root), "an invalid label"},
        {record(99, "", questionName, 1, 0x80000000), "a negative TTL"},
        {record(1, u32(1), questionName, 3), "an address of another class"},
        {record(1, u32(1) + 'x'), "an address too long"},
        {record(28, u32(1)), "an address too short"},
        {record(5, root), "an alias for the root"},
        {record(15, u16(10) + root), "the root as exchange"},
        {record(6, soa(1, 0x80000000)), "a negative refresh"},
        {record(16, "\3ab"), "a text beyond its record"},
        {record(33, u16(1) + u16(2) + u16(3)), "a service without a target field"},
    };
    // Rules out a refusal for mere lack of octets. A decoder that ignored the length of the record
    // would read the missing service target from these zeros as the root, which is a valid target.
    const Bytes padding(32, '\0');
    for (const auto& [bytes, fault] : cases) {
        EXPECT_FALSE(decode(response(1) + bytes + padding)) << fault;
    }
}

TEST(DnsMessage, LimitsNamesTo255OctetsWithTheirPointersResolved) {
    EXPECT_TRUE(decode(response(1) + record(99, "", nameOfOctets(255))));
    EXPECT_FALSE(decode(response(1) + record(99, "", nameOfOctets(256))));

    // The z label adds two octets to the name at 24, so 253 becomes 255 and 254 becomes 256,
    // though the extension's own name takes four octets in the message.
    const Bytes extension = record(99, "", counted("z") + pointerTo(24));
    EXPECT_TRUE(decode(response(2) + record(99, "", nameOfOctets(253)) + extension));
    EXPECT_FALSE(decode(response(2) + record(99, "", nameOfOctets(254)) + extension));
}

TEST(DnsMessage, ASectionHoldsOnlyItsOwnRecords) {
    const struct {
        void (*set)(InDnsMessage**, PbVector*);
        const char* expression;
    } sections[] = {
        {inDnsMessageSetQuestionVector, "pbVectorContainsOnly( questionVector, inDnsQuestionRecordSort() )"},
        {inDnsMessageSetAnswerVector, "pbVectorContainsOnly( answerVector, inDnsResourceRecordSort() )"},
        {inDnsMessageSetAuthorityVector, "pbVectorContainsOnly( authorityVector, inDnsResourceRecordSort() )"},
        {inDnsMessageSetAdditionalVector, "pbVectorContainsOnly( additionalVector, inDnsResourceRecordSort() )"},
    };
    Ref message = inDnsMessageCreate();
    // Holds a string, which is neither a question nor a resource record, so it suits all four
    // setters.
    Ref strangers = pbVectorCreate();
    pbVectorAppendStringCstr(strangers.slot(), "a.test", -1);
    for (const auto& [set, expression] : sections) {
        EXPECT_ABORT(set(message.slot(), strangers), expression);
    }
}

TEST(DnsMessage, RefusesEveryTruncationAndSurvivesDamage) {
    const Bytes whole = responseWithEveryRecord();
    // A prefix must fail even where it ends between two records, since the header has promised
    // more of them.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(decode(whole.substr(0, length))) << length;
    }

    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 5000; ++round) {
        Bytes damaged = whole;
        for (int count = 0; count < 3; ++count) {
            const size_t position = random() % damaged.size();
            damaged[position] = static_cast<char>(random());
        }
        // The result is not checked, because damage may leave a valid message, as when it alters a
        // TTL; decoding just has to return.
        decode(damaged);
    }
}

}  // namespace
