/*
 * Keeps the data of a DNS SRV record and puts a vector of such records into the order in which a
 * client should try them. The setters assert the 16-bit ranges, and creation goes through them.
 * For ordering, the records are sorted into one Lottery per priority, and each lottery is drawn
 * until it is empty, so the result differs from call to call where weights leave a choice.
 */
#include <in/in_dns_data_in_srv.h>

#include <in/in_dns_idna.h>
#include <pb/pb_random.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/vector.hpp>

#include <map>
#include <vector>

struct InDnsDataInSrv : pb::Object<InDnsDataInSrv> {
    // Null when the record has no target.
    Ref<PbString> target;
    int64_t priority = 0;
    int64_t weight = 0;
    int64_t port = 0;

    // Priority is compared with its operands swapped, so it ranks the opposite way to weight,
    // target and port, which break ties in that order.
    int64_t compare(const InDnsDataInSrv& other) const {
        if (priority != other.priority) {
            return pb::compare(other.priority, priority);
        }
        return pb::compareBy(*this, other, &InDnsDataInSrv::weight, &InDnsDataInSrv::target, &InDnsDataInSrv::port);
    }
    PB_NEW(PbString) toString() const { return pb::format("%i %i %i %s", priority, weight, port, target); }
};
PB_DEFINE_CLASS(InDnsDataInSrv, inDnsDataInSrv, IN_DNS_DATA_IN_SRV);

namespace {

/// The records of one priority.
class Lottery {
public:
    // Keeps plain pointers, so the caller's vector must hold the records until the last draw.
    // totalWeight_ stays the sum over weighted_, as the weightless add 0.
    void enter(InDnsDataInSrv* record) {
        (record->weight > 0 ? weighted_ : weightless_).push_back(record);
        totalWeight_ += record->weight;
    }

    bool empty() const { return weighted_.empty() && weightless_.empty(); }
    // Must not be called when empty() is true. Records of weight 0 come after all weighted ones of
    // their priority.
    InDnsDataInSrv* draw() { return weighted_.empty() ? drawWeightless() : drawWeighted(); }

private:
    using Records = std::vector<InDnsDataInSrv*>;

    // A draw in proportion to weight. With weights 10, 30 and 60 the lot lies in 0 to 100; a lot
    // of 35 passes the first record, leaving 25, and stops at the second. As the lot never exceeds
    // the total, the loop stops at the last record at the latest.
    InDnsDataInSrv* drawWeighted() {
        auto winner = weighted_.begin();
        for (int64_t lot = pbRandomNonNegativeIntRange(0, totalWeight_); lot > (*winner)->weight; ++winner) {
            lot -= (*winner)->weight;
        }
        // Has to come before take(), whose erase invalidates the iterator.
        totalWeight_ -= (*winner)->weight;
        return take(weighted_, winner);
    }

    InDnsDataInSrv* drawWeightless() {
        // The upper bound is inclusive, hence the size less one.
        return take(weightless_, weightless_.begin() + pbRandomNonNegativeIntRange(0, std::ssize(weightless_) - 1));
    }

    static InDnsDataInSrv* take(Records& records, Records::iterator position) {
        InDnsDataInSrv* record = *position;
        records.erase(position);
        return record;
    }

    Records weighted_;
    Records weightless_;
    int64_t totalWeight_ = 0;
};

}  // namespace

// The target may be null here. inDnsDataInSrvSetTarget does not allow that, as the name check
// asserts a name; inDnsDataInSrvDelTarget is the way to remove one.
PB_NEW(InDnsDataInSrv) inDnsDataInSrvCreate(int64_t priority, int64_t weight, int64_t port, PbString* optionalTarget) {
    PB_ASSERT_AS(!optionalTarget || inDnsIdnaDomainNameOk(optionalTarget),
                 "!optionalTarget || inDnsIdnaDomainNameOk( optionalTarget )");
    Ref srv = pb::make<InDnsDataInSrv>(optionalTarget);
    inDnsDataInSrvSetPriority(srv.slot(), priority);
    inDnsDataInSrvSetWeight(srv.slot(), weight);
    inDnsDataInSrvSetPort(srv.slot(), port);
    return srv;
}

PB_NEW(InDnsDataInSrv) inDnsDataInSrvCreateFrom(InDnsDataInSrv* source) {
    return pb::copy(source);
}

int64_t inDnsDataInSrvPriority(InDnsDataInSrv* srv) {
    PB_ASSERT(srv);
    return srv->priority;
}

void inDnsDataInSrvSetPriority(InDnsDataInSrv** srv, int64_t priority) {
    PB_ASSERT(priority >= 0 && priority <= 65535);
    // The setter takes the address of the caller's reference because unshare may put an unshared
    // copy there before the write.
    pb::unshare(srv).priority = priority;
}

int64_t inDnsDataInSrvWeight(InDnsDataInSrv* srv) {
    PB_ASSERT(srv);
    return srv->weight;
}

void inDnsDataInSrvSetWeight(InDnsDataInSrv** srv, int64_t weight) {
    PB_ASSERT(weight >= 0 && weight <= 65535);
    pb::unshare(srv).weight = weight;
}

int64_t inDnsDataInSrvPort(InDnsDataInSrv* srv) {
    PB_ASSERT(srv);
    return srv->port;
}

void inDnsDataInSrvSetPort(InDnsDataInSrv** srv, int64_t port) {
    PB_ASSERT(port >= 0 && port <= 65535);
    pb::unshare(srv).port = port;
}

PB_NEW(PbString) inDnsDataInSrvTarget(InDnsDataInSrv* srv) {
    PB_ASSERT(srv);
    return srv->target;
}

void inDnsDataInSrvSetTarget(InDnsDataInSrv** srv, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(srv).target = idn;
}

bool inDnsDataInSrvHasTarget(InDnsDataInSrv* srv) {
    PB_ASSERT(srv);
    return srv->target != nullptr;
}

void inDnsDataInSrvDelTarget(InDnsDataInSrv** srv) {
    pb::unshare(srv).target = nullptr;
}

PB_NEW(PbVector) inDnsDataInSrvVectorOrder(PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, inDnsDataInSrvSort()), "pbVectorContainsOnly( vec, inDnsDataInSrvSort() )");
    // The map iterates by ascending key, so the lowest priority number comes first, as SRV
    // demands. Priority and weight of 10/0, 20/5 and 10/7 come out as 10/7, 10/0, 20/5.
    std::map<int64_t, Lottery> byPriority;
    for (InDnsDataInSrv* record : pb::elements<InDnsDataInSrv>(vec)) {
        // The first record of a priority creates its empty lottery; equal records are entered one
        // by one and all come out again.
        byPriority[record->priority].enter(record);
    }

    Ref ordered = pbVectorCreate();
    for (auto& [priority, lottery] : byPriority) {
        while (!lottery.empty()) {
            pbVectorAppendObj(ordered.slot(), pb::obj(lottery.draw()));
        }
    }
    return ordered;
}
