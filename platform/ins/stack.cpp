/*
 * Hands each new connection an SSL object made from a context that is kept between connections.
 * Setting options only records them and points the observer at an X.509 stack; the context is made
 * later, when a session is asked for. The options, the context and the X.509 options behind it are
 * shared between threads and are used under the stack's monitor.
 */
#include "stack.hpp"

#include <cs/cs_object.h>
#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/monitor.hpp>

#include "components.hpp"
#include "context.hpp"
#include "stack_options.hpp"

/// It needs no process: it looks at its X.509 stack whenever a connection begins, and so is never out of date.
struct InsStack : pb::Object<InsStack> {
    tr::Stream trace;
    Ref<PbMonitor> monitor = pbMonitorCreate();
    Ref<InsStackOptions> options;
    Ref<CsObjectObserver> x509StackObserver = csObjectObserverCreateWithRequiredSort(cryX509StackSort());

    // Null before the first session and while no X.509 stack is observed. Otherwise the options
    // last tried, even if no context came of them.
    Ref<CryX509StackOptions> x509Options;
    ins::SslContext context;  ///< Made from `x509Options`; null if those are of no use.
};
PB_DEFINE_CLASS(InsStack, insStack, INS_STACK);

namespace {

constinit cs::SortBackend<InsStack, insStackCreate, insStackOptions, insStackSetOptions, insStackOptionsRestore,
                          insStackOptionsStore, insStackTraceCompleteAnchor>
    backend;

// The caller must hold the monitor, as this replaces fields that other calls read.
void updateContext(InsStack& stack) {
    const Ref x509Stack = pb::as<CryX509Stack>(csObjectObserverObject(stack.x509StackObserver));
    if (!x509Stack) {
        stack.trace.failure("[ins::updateContext()] cryX509Stack: null");
        // Cleared along with the context. If it stayed, the same options coming back would look
        // unchanged below and the context would remain null.
        stack.x509Options = nullptr;
        stack.context = nullptr;
        return;
    }

    const Ref x509Options = cryX509StackOptions(x509Stack);
    if (x509Options != stack.x509Options) {
        stack.trace.recovered();
        cryX509StackTraceCompleteAnchor(x509Stack, stack.trace.anchor("insCryX509Stack"));
        // Recorded whether or not a context can be made, so options of no use are tried once and
        // not again for each connection.
        stack.x509Options = x509Options;
        stack.context = ins::tryCreateContext(x509Options, stack.trace);
    }
}

}  // namespace

PB_DEFINE_COMPONENT(ins___StackCs, backend);

std::optional<ins::Session> ins::tryCreateSession(InsStack* stack) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    updateContext(*stack);
    // SSL_new() takes its own reference to the context, so a later updateContext() can replace it
    // without disturbing sessions already handed out.
    Ssl ssl(stack->context ? SSL_new(stack->context.get()) : nullptr);
    if (!ssl) {
        return std::nullopt;
    }
    // The trusted certificates come from the options that the context was made from, under the
    // same guard, so identity and trust belong together.
    return Session{
        .ssl = std::move(ssl),
        .peerCheck = {.trusted = cryX509StackOptionsTrustedCertificates(stack->x509Options),
                      .pinned = (insStackOptionsCertificateFlags(stack->options) & INS_CERTIFICATE_FLAG_PINNED) != 0},
        .handshakeTimeout = insStackOptionsHandshakeTimeout(stack->options),
        .maxPendingHandshakes = insStackOptionsMaxPendingHandshakes(stack->options),
    };
}

PB_NEW(InsStack) insStackCreate(InsStackOptions* options, TrAnchor* anchor) {
    Ref stack = pb::make<InsStack>(tr::Stream("INS_STACK", anchor));
    // Goes through the setter because the observer has to be configured too; storing the options
    // alone would leave it without an X.509 stack to look at.
    insStackSetOptions(stack, options);
    return stack;
}

void insStackTraceCompleteAnchor(InsStack* stack, TrAnchor* anchor) {
    PB_ASSERT(stack);
    stack->trace.complete(anchor);
}

PB_NEW(InsStackOptions) insStackOptions(InsStack* stack) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    return stack->options;
}

void insStackSetOptions(InsStack* stack, InsStackOptions* options) {
    PB_ASSERT(stack);
    PB_ASSERT(options);
    const pb::MonitorGuard guard(stack->monitor);
    stack->options = options;
    stack->trace.configuration(insStackOptionsStore(options, false));
    // The temporary Ref holds the X.509 stack until the call has returned. Name and object can
    // each be null.
    csObjectObserverConfigure(stack->x509StackObserver, ins::x509StackName(options),
                              Ref(insStackOptionsCryX509Stack(options)).obj());
}
