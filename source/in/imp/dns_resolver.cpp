#include "imp/dns_resolver.hpp"

#include <in/in_dns_message.h>
#include <unix/unix.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <netdb.h>
#include <resolv.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/components.hpp"

namespace in {
namespace {

constexpr int64_t workerCount = 4;

/// The longest name that a query can carry, as text without the final full stop: RFC 1035 (2.3.4) allows 255 octets.
constexpr int64_t maxNameLength = 253;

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

    Ref<PbMonitor> queueMonitor = pbMonitorCreate();  ///< Guards the two below.
    std::bitset<workerCount> busy;
    std::deque<AnyLookup> waiting;  ///< Empty unless all workers are busy. One that ends meanwhile goes.
};
constinit pb::State<Resolver> resolver;

/// The length of the name to ask for, in its ASCII form, which has no full stop at the end; 0 for an address. A name
/// given longer than that, a final full stop aside, counts as given: nameprep might shorten it, but it would be kept
/// whole while it waits.
int64_t nameLength(const AnyLookup& lookup) {
    return std::visit(
        [](const auto& pending) -> int64_t {
            if constexpr (std::is_same_v<decltype(pending->key()), PbString*>) {
                if (const int64_t given = pbStringLength(pending->key()); given > maxNameLength + 1) {
                    return given;
                }
                return pbStringLength(Ref(inDnsIdnaDomainNameToAscii(pending->key())));
            } else {
                return 0;
            }
        },
        lookup);
}

bool hasEnded(const AnyLookup& lookup) {
    return std::visit([](const auto& pending) { return pending->ended(); }, lookup);
}

/// The trace texts of a name to look up, for each kind of name.
struct NameTexts {
    pb::Format<PbString*> given;
    pb::Format<Ref<PbString>> ascii;
    const char* withNul;
};

constexpr NameTexts domainNameTexts{"domainName: %s", "domainNameAscii: %s", "domainName: contains U+0000"};
constexpr NameTexts serviceTexts{"service: %s", "serviceAscii: %s", "service: contains U+0000"};

/// The ASCII form, which has no full stop at the end.
std::optional<std::string> asciiName(PbString* name, const NameTexts& texts, const tr::Stream& trace) {
    trace.text(texts.given, name);
    const Ref ascii = inDnsIdnaDomainNameToAscii(name);
    trace.text(texts.ascii, ascii);
    std::optional text = pb::systemText(ascii);
    if (!text) {
        trace.failure(texts.withNul);
    }
    return text;
}

/// `getaddrinfo` with the search domains of this thread's resolver off, which must have been initialised, and the
/// aliases of the file that HOSTALIASES names too, which apply to a name without a full stop. A full stop at the end of
/// the name would keep both off, but glibc's hosts file compares names whole and knows no `localhost.`.
int getaddrinfoAsGiven(const std::string& name, addrinfo** first) {
    const unsigned long searching = _res.options & (RES_DEFNAMES | RES_DNSRCH);
    const unsigned long aliasing = ~_res.options & RES_NOALIASES;
    _res.options = (_res.options & ~searching) | RES_NOALIASES;
    const int error = getaddrinfo(name.c_str(), nullptr, nullptr, first);
    _res.options = (_res.options | searching) & ~aliasing;
    return error;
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
    const std::optional name = asciiName(domainName, domainNameTexts, trace);
    if (!name) {
        return nullptr;
    }
    // Read the configuration afresh: glibc stops following changes to it on a thread whose options differ from it, as
    // they do during the lookup.
    if (res_init() != 0) {
        trace.failure("res_init(): %~s", unixErrorErrnoToString());
        return nullptr;
    }
    addrinfo* first = nullptr;
    if (const int error = getaddrinfoAsGiven(*name, &first)) {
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
    const std::optional name = asciiName(service, serviceTexts, trace);
    const Ref message = name ? askForServices(*name + '.', trace) : nullptr;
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

void resolveAny(const AnyLookup& lookup) {
    std::visit([](const auto& pending) { resolve(pending); }, lookup);
}

/// Takes an idle worker, and keeps it until no lookup is waiting. Its process keeps it alive for that long.
class WorkItem : public pb::Object<WorkItem> {
public:
    static constexpr char sortName[] = "IN___IMP_DNS_WORK_ITEM";

    explicit WorkItem(AnyLookup first) : first_(std::move(first)) {}

    /// Under the queue's monitor, while a worker is idle.
    void start() {
        // A process is tied to its home worker, and would wait there behind a lookup that hangs, however idle the
        // others are. Each new process of the domain has another home, so this soon comes to an idle one.
        do {
            process_ = pb::process<&WorkItem::run>(this, "in___ImpDnsWorkItemProcessFunc", resolver->domain);
        } while (resolver->busy[worker()]);
        resolver->busy.set(worker());
        pbProcessSchedule(process_);
    }

private:
    size_t worker() const { return static_cast<size_t>(pb___ProcessHomeWorker(process_)); }

    void run() {
        resolveUnlessEnded(first_);
        while (const std::optional next = takeNextOrRetire()) {
            resolveUnlessEnded(*next);
        }
        pbProcessHalt(process_);
    }

    /// Its stack may have given it up since it was handed over. Asking a dead server for it would stall shut-down.
    static void resolveUnlessEnded(const AnyLookup& lookup) {
        if (!hasEnded(lookup)) {
            resolveAny(lookup);
        }
    }

    std::optional<AnyLookup> takeNextOrRetire() {
        const pb::MonitorGuard guard(resolver->queueMonitor);
        if (resolver->waiting.empty()) {
            resolver->busy.reset(worker());
            return std::nullopt;
        }
        AnyLookup next = std::move(resolver->waiting.front());
        resolver->waiting.pop_front();
        return next;
    }

    const AnyLookup first_;
    Ref<PbProcess> process_;
};

}  // namespace

void resolveInBackground(AnyLookup lookup) {
    PB_ASSERT_AS(resolver, "in___ImpDnsPbProcessDomain");
    // The system's resolver would refuse it too, but only once a worker is free; meanwhile it would keep its name.
    if (const int64_t length = nameLength(lookup); length > maxNameLength) {
        return std::visit(
            [&](const auto& refused) {
                refused->trace().text(
                    "[in___ImpDnsResolveInBackground()] a name of %i characters, more than %i: refused", length,
                    maxNameLength);
                refused->fail();
            },
            lookup);
    }
    const pb::MonitorGuard guard(resolver->queueMonitor);
    // A stack that ends its lookups drops those that wait after it has ended them, under this monitor: so one that it
    // ended before this point must not be queued or asked for here, and one that it ends later is dropped.
    if (hasEnded(lookup)) {
        return;
    }
    if (!resolver->busy.all()) {
        pb::make<WorkItem>(std::move(lookup))->start();
        return;
    }
    resolver->waiting.push_back(std::move(lookup));
}

void dropEndedLookups() {
    if (!resolver) {
        return;  // a stack that outlives the module has nothing waiting
    }
    std::vector<AnyLookup> ended;  // let go of after the monitor, as their last holder may be a stack that flushes
    const pb::MonitorGuard guard(resolver->queueMonitor);
    std::deque<AnyLookup>& waiting = resolver->waiting;
    const auto firstEnded = std::stable_partition(waiting.begin(), waiting.end(), std::not_fn(hasEnded));
    std::move(firstEnded, waiting.end(), std::back_inserter(ended));
    waiting.erase(firstEnded, waiting.end());
}

}  // namespace in

PB_DEFINE_COMPONENT(in___ImpDns, in::resolver);
