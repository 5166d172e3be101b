/*
 * Tests DNS record data: the random order of SRV records, their fixed comparison, the copying of
 * resource records and the limits set by the wire format. The random order is checked by its
 * frequencies over many draws, with distinct ports marking the records.
 */
#include <in/in_dns_resource_record.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <map>

#include "support/abort.hpp"

namespace {

Ref<InDnsDataInSrv> srv(int64_t priority, int64_t weight, int64_t port, const char* target = nullptr) {
    return inDnsDataInSrvCreate(priority, weight, port, target ? pb::string(target) : nullptr);
}

TEST(DnsDataInSrv, IsDrawnByPriorityAndWeight) {
    Ref records = pbVectorCreate();
    // Ports are numbered in the likeliest order. Priority 0 comes first, with weight 5 before
    // weight 0; in priority 10 the two records without weight come last, in either order.
    for (const Ref<InDnsDataInSrv>& record :
         {srv(10, 0, 5), srv(10, 3, 3), srv(10, 1, 4), srv(0, 0, 2), srv(10, 0, 6), srv(0, 5, 1)}) {
        pbVectorAppendObj(records.slot(), record.obj());
    }

    constexpr int draws = 5000;
    std::map<std::string, double> shares;
    for (int draw = 0; draw < draws; ++draw) {
        std::string ports;
        for (InDnsDataInSrv* record : pb::elements<InDnsDataInSrv>(inDnsDataInSrvVectorOrder(records))) {
            ports += std::to_string(inDnsDataInSrvPort(record));
        }
        shares[ports] += 1.0 / draws;
    }

    // Of the lots 0 to 4, all but the last go to the weight 3. The tolerance is over five standard deviations.
    EXPECT_EQ(shares.size(), 4u);
    // Port 3 precedes port 4 in 0.8 of the draws, and ports 5 and 6 swap evenly, hence 0.8 * 0.5 =
    // 0.4. Reading a missing key would insert it, so the size is checked first.
    EXPECT_NEAR(shares["123456"], 0.4, 0.04);
    EXPECT_NEAR(shares["123465"], 0.4, 0.04);
    EXPECT_NEAR(shares["124356"], 0.1, 0.025);
    EXPECT_NEAR(shares["124365"], 0.1, 0.025);
}

TEST(DnsDataInSrv, OrdersByFallingPriorityThenWeightTargetAndPort) {
    // The higher priority number sorts lower. A missing target comes before "a", and the target
    // outranks the port, as "a" with 8 precedes "b" with 1.
    const Ref<InDnsDataInSrv> ascending[] = {srv(10, 9, 9, "z"), srv(5, 1, 9, "z"), srv(5, 2, 9),
                                             srv(5, 2, 8, "a"),  srv(5, 2, 1, "b"), srv(5, 2, 2, "b")};
    for (size_t index = 1; index < std::size(ascending); ++index) {
        EXPECT_EQ(inDnsDataInSrvCompare(ascending[index - 1], ascending[index]), -1) << index;
    }
    EXPECT_TRUE(inDnsDataInSrvEquals(srv(1, 2, 3, "a"), srv(1, 2, 3, "a")));
}

TEST(DnsResourceRecord, TakesTheTypeOfItsNewDataAndLeavesCopiesAlone) {
    const Ref original = inDnsResourceRecordCreateCname(nullptr, 3, 60, pb::string("a.test"));
    // Both references share one object here, so the setter must give changed its own before
    // altering it.
    Ref changed = original;
    inDnsResourceRecordSetPtr(changed.slot(), 4, pb::string("b.test"));

    // 12 is the type number of PTR in DNS; the old CNAME data must be gone with its type.
    EXPECT_EQ(inDnsResourceRecordType(changed), 12);
    EXPECT_EQ(inDnsResourceRecordClass(changed), 4);
    EXPECT_FALSE(Ref(inDnsResourceRecordCname(changed)));
    EXPECT_EQ(pb::utf8(Ref(inDnsResourceRecordPtr(changed))), "b.test");
    EXPECT_EQ(pb::utf8(Ref(inDnsResourceRecordCname(original))), "a.test");
}

TEST(DnsData, AbortsOnWhatTheWireCannotCarry) {
    EXPECT_ABORT(srv(0, 65536, 0), "weight >= 0 && weight <= 65535");

    Ref txt = inDnsDataTxtCreate();
    // A string in a TXT record has a length of one byte, so 255 is the most that fits.
    inDnsDataTxtAppendBuffer(txt.slot(), pb::buffer(std::string(255, 'x')));
    EXPECT_ABORT(inDnsDataTxtAppendBuffer(txt.slot(), pb::buffer(std::string(256, 'x'))),
                 "pbBufferLength( buf ) <= 255");
}

}  // namespace
