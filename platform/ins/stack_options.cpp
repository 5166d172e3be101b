/*
 * Carries the settings of a TLS stack and converts them to and from a store. The X.509 stack can
 * be given as an object or, after a restore, by name; only the name is written to a store, so an
 * object set by a caller does not survive a round trip. Settings that nobody sets keep the
 * defaults given in their types.
 */
#include "stack_options.hpp"

#include <cs/cxx/store.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InsStackOptions : pb::Object<InsStackOptions> {
    Ref<CryX509Stack> x509Stack;
    Ref<PbString> x509StackName;
    pb::Setting<int64_t, INS_CERTIFICATE_FLAGS_NONE> certificateFlags;
    pb::Setting<int64_t, 20000> handshakeTimeout;
    // The default of -1 would fail the check of the setter below, which takes counts above zero,
    // so it cannot be set as an explicit value.
    pb::Setting<int64_t, -1> maxPendingHandshakes;

    // Compares the fields in the order listed. A new field has to be added here, or options that
    // differ in nothing else would count as equal.
    int64_t compare(const InsStackOptions& other) const {
        return pb::compareBy(*this, other, &InsStackOptions::x509Stack, &InsStackOptions::x509StackName,
                             &InsStackOptions::certificateFlags, &InsStackOptions::handshakeTimeout,
                             &InsStackOptions::maxPendingHandshakes);
    }
};
PB_DEFINE_CLASS(InsStackOptions, insStackOptions, INS_STACK_OPTIONS);

PB_DEFINE_OPTIONAL(
    InsStackOptions,
    insStackOptionsCryX509Stack,
    insStackOptionsSetCryX509Stack,
    insStackOptionsHasCryX509Stack,
    insStackOptionsDelCryX509Stack,
    x509Stack);
PB_DEFINE_SETTING(
    InsStackOptions,
    insStackOptionsCertificateFlags,
    insStackOptionsCertificateFlagsDefault,
    insStackOptionsSetCertificateFlags,
    insStackOptionsSetCertificateFlagsDefault,
    certificateFlags);
PB_DEFINE_CHECKED_SETTING(
    InsStackOptions,
    insStackOptionsHandshakeTimeout,
    insStackOptionsHandshakeTimeoutDefault,
    insStackOptionsSetHandshakeTimeout,
    insStackOptionsSetHandshakeTimeoutDefault,
    handshakeTimeout,
    timeout,
    timeout > 0);
PB_DEFINE_CHECKED_SETTING(
    InsStackOptions,
    insStackOptionsMaxPendingHandshakes,
    insStackOptionsMaxPendingHandshakesDefault,
    insStackOptionsSetMaxPendingHandshakes,
    insStackOptionsSetMaxPendingHandshakesDefault,
    maxPendingHandshakes,
    count,
    count > 0);

// Reads the field itself, since the accessors defined above cover the X.509 stack's object but not
// its name.
Ref<PbString> ins::x509StackName(InsStackOptions* options) {
    PB_ASSERT(options);
    return options->x509StackName;
}

PB_NEW(InsStackOptions) insStackOptionsCreate() {
    return pb::make<InsStackOptions>();
}

PB_NEW(PbStore) insStackOptionsStore(InsStackOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "cryX509StackName", options->x509StackName);
    // The flags are stored as text, so a missing value must be caught before the conversion. The
    // two numbers below pass their optional on as it is.
    if (const std::optional flags = options->certificateFlags.stored(full)) {
        pb::put(store, "certificateFlags", insCertificateFlagsToString(*flags));
    }
    pb::put(store, "handshakeTimeout", options->handshakeTimeout.stored(full));
    pb::put(store, "maxPendingHandshakes", options->maxPendingHandshakes.stored(full));
    return store;
}

PB_NEW(InsStackOptions) insStackOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InsStackOptions>();
    options->x509StackName = cs::readObjectName(store, "cryX509StackName");
    // Without a stored text the flags keep their default, INS_CERTIFICATE_FLAGS_NONE.
    if (const Ref flags = pb::readText(store, "certificateFlags")) {
        options->certificateFlags.set(insCertificateFlagsFromString(flags));
    }
    options->handshakeTimeout.restore(pb::readInt(store, "handshakeTimeout", 1));
    options->maxPendingHandshakes.restore(pb::readInt(store, "maxPendingHandshakes", 1));
    return options;
}
