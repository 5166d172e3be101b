/*
 * Holds the options of three process domains: one for tools and two for servers, by priority. One
 * table pairs each member with its store address, and both storing and restoring walk it, so the
 * two directions cannot drift apart. Members start as default options and the setters refuse null,
 * so getters and storing can rely on there being an object.
 */
#include <pb/pb_process_system_options.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

struct PbProcessSystemOptions : pb::Object<PbProcessSystemOptions> {
    Ref<PbProcessDomainOptions> tool = pbProcessDomainOptionsCreate();
    Ref<PbProcessDomainOptions> serverLow = pbProcessDomainOptionsCreate();
    Ref<PbProcessDomainOptions> serverHigh = pbProcessDomainOptionsCreate();
};
PB_DEFINE_CLASS(PbProcessSystemOptions, pbProcessSystemOptions, PB_PROCESS_SYSTEM_OPTIONS);

namespace {

// A new domain needs a member and a row here, and is then stored and restored. The addresses are
// part of the stored format: after renaming one, existing stores would silently yield defaults for
// that domain.
constexpr struct {
    const char* address;
    Ref<PbProcessDomainOptions> PbProcessSystemOptions::*member;
} domains[] = {
    {"toolDomainOptions", &PbProcessSystemOptions::tool},
    {"serverLowPriorityDomainOptions", &PbProcessSystemOptions::serverLow},
    {"serverHighPriorityDomainOptions", &PbProcessSystemOptions::serverHigh},
};

}  // namespace

PB_DEFINE_CREATE(PbProcessSystemOptions, pbProcessSystemOptionsCreate, pbProcessSystemOptionsCreateFrom);

PB_NEW(PbStore) pbProcessSystemOptionsStore(PbProcessSystemOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    for (const auto& [address, member] : domains) {
        pb::put(store, address, pbProcessDomainOptionsStore(options->*member));
    }
    return store;
}

PB_NEW(PbProcessSystemOptions) pbProcessSystemOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    // The member initializers have already filled in defaults, so the loop need only replace what
    // the store contains. A store with just toolDomainOptions keeps default options for both
    // server domains.
    Ref options = pb::make<PbProcessSystemOptions>();
    for (const auto& [address, member] : domains) {
        if (const Ref subStore = pb::readStore(store, address)) {
            options.get()->*member = pbProcessDomainOptionsRestore(subStore);
        }
    }
    return options;
}

PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsToolDomainOptions(PbProcessSystemOptions* options) {
    PB_ASSERT(options);
    return options->tool;
}

void pbProcessSystemOptionsToolSetDomainOptions(PbProcessSystemOptions** options,
                                                PbProcessDomainOptions* domainOptions) {
    // Null is refused before anything is changed, since pbProcessSystemOptionsStore passes the
    // member on without a check.
    PB_ASSERT(domainOptions);
    pb::unshare(options).tool = domainOptions;
}

PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsServerLowPriorityDomainOptions(PbProcessSystemOptions* options) {
    PB_ASSERT(options);
    return options->serverLow;
}

void pbProcessSystemOptionsServerSetLowPriorityDomainOptions(PbProcessSystemOptions** options,
                                                             PbProcessDomainOptions* domainOptions) {
    PB_ASSERT(domainOptions);
    pb::unshare(options).serverLow = domainOptions;
}

PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsServerHighPriorityDomainOptions(PbProcessSystemOptions* options) {
    PB_ASSERT(options);
    return options->serverHigh;
}

void pbProcessSystemOptionsServerSetHighPriorityDomainOptions(PbProcessSystemOptions** options,
                                                              PbProcessDomainOptions* domainOptions) {
    PB_ASSERT(domainOptions);
    pb::unshare(options).serverHigh = domainOptions;
}
