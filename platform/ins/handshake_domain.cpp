#include <ins/ins_tls_channel_listener.h>

#include <pb/pb_exec.h>
#include <pb/pb_process.h>
#include <pb/pb_process_domain_options.h>
#include <pb/pb_process_system.h>
#include <pb/pb_thread.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/string.hpp>

#include "components.hpp"

namespace {

/// Anyone may send a hello, and each costs the server a signature. So a server's handshakes have workers of their
/// own, as many as the low priority has: the accepting of connections and the work of clients that are in never wait
/// behind hellos. A tool has one worker for everything, and keeps it so.
Ref<PbProcessDomain> createDomain() {
    if (pb___ProcessSystemMode() != PB_PROCESS_SYSTEM_MODE_SERVER) {
        return pb___ProcessSystemDomainForPriority(PB_PROCESS_PRIORITY_LOW);
    }
    Ref domain =
        pbProcessDomainTryCreateWithFallback(Ref(pbProcessDomainOptionsCreate()), pb::string("INS_HANDSHAKE"),
                                             pb___ExecSystemProcessorCount(), PB_THREAD_PRIORITY_NORMAL, false, false);
    PB_ASSERT_AS(domain, "ins___HandshakeDomain");
    return domain;
}

struct Domain {
    Ref<PbProcessDomain> domain = createDomain();
};
constinit pb::State<Domain> domain;

}  // namespace

PB_DEFINE_COMPONENT(ins___HandshakeDomain, domain);

PB_NEW(PbProcessDomain) ins___TlsChannelListenerHandshakeDomain(void) {
    return domain->domain;
}
