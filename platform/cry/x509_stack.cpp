#include <cry/cry_x509_stack.h>

#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/monitor.hpp>
#include <tr/cxx/stream.hpp>

#include "components.hpp"

struct CryX509Stack : pb::Object<CryX509Stack> {
    tr::Stream trace;
    Ref<PbMonitor> monitor = pbMonitorCreate();
    Ref<CryX509StackOptions> options;
};
PB_DEFINE_CLASS(CryX509Stack, cryX509Stack, CRY_X509_STACK);

namespace {

/// A configuration that came back without its key could not be set again.
PB_NEW(PbStore) storeWithPrivateKey(CryX509StackOptions* options, bool full) {
    return cryX509StackOptionsStore(options, full, true);
}

constinit cs::SortBackend<CryX509Stack, cryX509StackCreate, cryX509StackOptions, cryX509StackSetOptions,
                          cryX509StackOptionsRestore, storeWithPrivateKey, cryX509StackTraceCompleteAnchor>
    backend;

}  // namespace

PB_DEFINE_COMPONENT(cry___X509StackCs, backend);

PB_NEW(CryX509Stack) cryX509StackCreate(CryX509StackOptions* options, TrAnchor* anchor) {
    Ref stack = pb::make<CryX509Stack>(tr::Stream("CRY_X509_STACK", anchor));
    cryX509StackSetOptions(stack, options);
    return stack;
}

void cryX509StackTraceCompleteAnchor(CryX509Stack* stack, TrAnchor* anchor) {
    PB_ASSERT(stack);
    stack->trace.complete(anchor);
}

PB_NEW(CryX509StackOptions) cryX509StackOptions(CryX509Stack* stack) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    return stack->options;
}

void cryX509StackSetOptions(CryX509Stack* stack, CryX509StackOptions* options) {
    PB_ASSERT(stack);
    PB_ASSERT(options);
    const pb::MonitorGuard guard(stack->monitor);
    stack->options = options;
    stack->trace.configuration(cryX509StackOptionsStore(options, false, false));
}
