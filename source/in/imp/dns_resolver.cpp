#include "imp/dns_resolver.hpp"

#include <in/in_dns_message.h>
#include <unix/unix.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <netdb.h>
#include <resolv.h>

#include <memory>
#include <vector>

#include "base/components.hpp"

namespace in {
namespace {

constexpr int64_t workerCount = 4;

Ref<PbProcessDomain> createDomain() {
    Ref options = pbProcessDomainOptionsCreate();
    pbProcessDomainOptionsSetThreadCount(options.slot(), workerCount);
    pbProcessDomainOptionsSetThreadPriority(options.slot(), PB_THREAD_PRIORITY_NORMAL);
    Ref domain = pbProcessDomainTryCreate(options, pb::string("IN_DNS"));
    PB_ASSERT_AS(domain, "in___ImpDnsPbProcessDomain");
    return domain;
}

struct Resolver {
    Ref<PbProcessDomain> domain = createDomain();
    Ref<PbMonitor> serviceMonitor = pbMonitorCreate();  ///< One SRV exchange at a time.
};
constinit pb::State<Resolver> resolver;

/// The ASCII form with a full stop at the end, which keeps the system from trying its search domains.
std::optional<std::string> absoluteName(PbString* name, const char* label, const tr::Stream& trace) {
    trace.text("%lc: %s", label, name);
    const Ref ascii = inDnsIdnaDomainNameToAscii(name);
    trace.text("%lcAscii: %s", label, ascii);
    const std::optional text = pb::systemText(ascii);
    if (!text) {
        trace.failure("%lc: contains U+0000", label);
        return std::nullopt;
    }
    return *text + '.';
}

/// Each of the objects once, in ascending order; null if there are none.
Ref<PbVector> distinct(const pb::DictBuilder& found, const tr::Stream& trace) {
    const Ref set = found.build();
    if (pbDictLength(set) == 0) {
        trace.failure("result: null");
        return nullptr;
    }
    return pbDictKeysVector(set);
}

Ref<PbVector> findAddresses(PbString* domainName, const tr::Stream& trace) {
    const std::optional name = absoluteName(domainName, "domainName", trace);
    if (!name) {
        return nullptr;
    }
    addrinfo* first = nullptr;
    if (const int error = getaddrinfo(name->c_str(), nullptr, nullptr, &first)) {
        trace.failure("getaddrinfo(): %~s", unixErrorGetaddrinfoToString(error));
        return nullptr;
    }
    const std::unique_ptr<addrinfo, pb::FreeWith<freeaddrinfo>> list(first);

    pb::DictBuilder found;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        Ref<InAddress> address;
        if (entry->ai_addr &&
            in___AddressTryConvertFromSockaddr(address.slot(), entry->ai_addr, entry->ai_addrlen, nullptr)) {
            found.set(address.obj(), address.obj());
        }
    }
    return distinct(found, trace);
}

Ref<PbVector> findDomainNames(InAddress* address, const tr::Stream& trace) {
    trace.text("address: %o", address);
    sockaddr_storage storage;
    socklen_t length;
    in___AddressConvertToSockaddr(address, &storage, &length, 0);
    char host[2048];
    if (const int error =
            getnameinfo(reinterpret_cast<sockaddr*>(&storage), length, host, sizeof host, nullptr, 0, 0)) {
        trace.failure("getnameinfo(): %~s", unixErrorGetaddrinfoToString(error));
        return nullptr;
    }

    // A valid name can turn invalid on the way: the label xn--r6j decodes to a separator.
    const Ref ascii = pb::string(host);
    const Ref name = inDnsIdnaDomainNameOk(ascii) ? inDnsIdnaDomainNameToUnicode(ascii) : nullptr;
    if (!name || !inDnsIdnaDomainNameOk(name)) {
        trace.failure("inDnsIdnaDomainNameOk(): false");
        return nullptr;
    }
    return pbVectorCreateFromObj(name.obj());
}

Ref<InDnsMessage> askForServices(const std::string& name, const tr::Stream& trace) {
    uint8_t query[4096];
    const int queryLength = res_mkquery(QUERY, name.c_str(), C_IN, T_SRV, nullptr, 0, nullptr, query, sizeof query);
    if (queryLength < 0) {
        trace.failure("res_mkquery(): %~s", unixErrorErrnoToString());
        return nullptr;
    }
    std::vector<uint8_t> answer(65536);
    const int answerLength = res_send(query, queryLength, answer.data(), static_cast<int>(answer.size()));
    if (answerLength < 0) {
        trace.failure("res_send(): %~s", unixErrorErrnoToString());
        return nullptr;
    }
    answer.resize(answerLength);

    Ref message = inDnsMessageTryDecode(pb::buffer(answer));
    if (!message) {
        trace.failure("inDnsMessageTryDecode(): null");
    }
    return message;
}

Ref<PbVector> findServices(PbString* service, const tr::Stream& trace) {
    const pb::MonitorGuard guard(resolver->serviceMonitor);
    const std::optional name = absoluteName(service, "service", trace);
    const Ref message = name ? askForServices(*name, trace) : nullptr;
    if (!message) {
        return nullptr;
    }

    pb::DictBuilder found;
    for (InDnsResourceRecord* record : pb::elements<InDnsResourceRecord>(inDnsMessageAnswerVector(message))) {
        if (const Ref srv = inDnsResourceRecordInSrv(record)) {
            found.set(srv.obj(), srv.obj());
        }
    }
    const Ref records = distinct(found, trace);
    return records ? inDnsDataInSrvVectorOrder(records) : nullptr;
}

/// `find` gives the results, or null once it has traced why there are none.
template <class Kind>
void resolveWith(Lookup<Kind>* lookup, Ref<PbVector> (*find)(typename Kind::Key*, const tr::Stream&),
                 const char* traceName) {
    const tr::Stream trace(traceName);
    lookup->trace().complete(trace.anchor(TR_ANCHOR_SERVES));
    if (const Ref results = find(lookup->key(), trace)) {
        trace.text("result: %o", results);
        lookup->succeed(results);
    } else {
        lookup->fail();
    }
}

void resolve(Lookup<ForwardKind>* lookup) {
    resolveWith(lookup, findAddresses, "in___ImpDnsDoQueryAddresses()");
}

void resolve(Lookup<ReverseKind>* lookup) {
    resolveWith(lookup, findDomainNames, "in___ImpDnsDoQueryDomainNames()");
}

void resolve(Lookup<ServiceKind>* lookup) {
    resolveWith(lookup, findServices, "in___ImpDnsDoQuerySrv()");
}

/// Its process keeps it alive until it has run.
struct WorkItem : pb::Object<WorkItem> {
    static constexpr char sortName[] = "IN___IMP_DNS_WORK_ITEM";

    AnyLookup lookup;
    Ref<PbProcess> process = nullptr;

    void run() {
        std::visit([](const auto& pending) { resolve(pending); }, lookup);
        pbProcessHalt(process);
    }
};

}  // namespace

void resolveInBackground(AnyLookup lookup) {
    PB_ASSERT_AS(resolver, "in___ImpDnsPbProcessDomain");
    const Ref item = pb::make<WorkItem>(std::move(lookup));
    item->process = pb::process<&WorkItem::run>(item, "in___ImpDnsWorkItemProcessFunc", resolver->domain);
    pbProcessSchedule(item->process);
}

}  // namespace in

PB_DEFINE_COMPONENT(in___ImpDns, in::resolver);
