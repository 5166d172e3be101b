/// The dated migrations of the library's stored configuration.
#include <cs/cs_update.h>
#include <in/in_module.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <vector>

#include "base/components.hpp"
#include "csupdate/rewrites.hpp"

namespace in::csupdate {
namespace {

using Rewrite = void (*)(Ref<PbStore>&);

void rewriteObject(CsUpdate** update, PbString* name, Rewrite rewrite) {
    Ref object = csUpdateObject(*update, name);
    if (!object) {
        return;
    }
    // Every rewrite leaves an empty configuration as it is, and an object without one is not to gain one.
    Ref config = csUpdateObjectConfig(object);
    if (pbStoreLength(config) == 0) {
        return;
    }
    rewrite(config);
    csUpdateObjectSetConfig(object.slot(), config);
    csUpdateSetObject(update, name, object);
}

/// Rewrites the objects of a sort, or else the one of a name; then perhaps the whole configuration.
struct Migration {
    const char* date;
    int64_t major;  ///< Of the version that results. A configuration that has reached it is left alone.
    const char* sortName;
    const char* objectName;
    Rewrite ofObject;
    Rewrite ofConfiguration;

    void apply(CsUpdate** update) const {
        PB_ASSERT(update);
        const Ref stored = csUpdateModuleVersion(*update, inModule());
        if (stored && pbModuleVersionMajor(stored) >= major) {
            return;
        }
        if (sortName) {
            const Ref objects = csUpdateObjectsBySortName(*update, pb::string(sortName));
            for (int64_t index = 0; index < csUpdateObjectsLength(objects); ++index) {
                rewriteObject(update, Ref(csUpdateObjectsNameAt(objects, index)), ofObject);
            }
        } else {
            rewriteObject(update, pb::string(objectName), ofObject);
        }
        if (ofConfiguration) {
            Ref configuration = csUpdateCurrent(*update);
            ofConfiguration(configuration);
            csUpdateSetCurrent(update, configuration);
        }
        csUpdateSetModuleVersion(update, inModule(), Ref(pbModuleVersionCreate(major, 0, 0, 0)));
    }
};

constexpr Migration migrations[] = {
    {.date = "2013-01-04", .major = 3, .sortName = "IN_STACK", .ofObject = moveReverseLookupSwitch},
    {.date = "2017-10-13",
     .major = 8,
     .objectName = "ipcAccessToolInitializeInStack",
     .ofObject = replaceInterfaceByLoopbackFlag},
    {.date = "2018-07-03", .major = 9, .sortName = "IN_TLS_STACK", .ofObject = renamePrivateKey},
    {.date = "2019-03-06", .major = 11, .sortName = "IN_FILTER", .ofObject = addDefaultEntryFlags},
    {.date = "2020-02-04", .major = 12, .sortName = "IN_TLS_STACK", .ofObject = splitTlsFlags},
    {.date = "2020-02-19",
     .major = 13,
     .sortName = "IN_STACK",
     .ofObject = joinAddressAndMatchingBits,
     .ofConfiguration = nestInterfaceStates},
};

/// The closure of a migration's backend.
struct Step : pb::Object<Step> {
    static constexpr char sortName[] = "IN___CSUPDATE_STEP";

    const Migration* migration;

    static void run(PbObj* closure, CsUpdate** update) { pb::as<Step>(closure)->migration->apply(update); }
};

struct Backends {
    std::vector<Ref<CsUpdateBackend>> registered;

    Backends() {
        for (const Migration& migration : migrations) {
            registered.emplace_back(
                csUpdateBackendCreateCstr(migration.date, -1, Step::run, pb::make<Step>(&migration).obj()));
        }
    }
};

constinit pb::State<Backends> backends;

}  // namespace
}  // namespace in::csupdate

PB_DEFINE_COMPONENT(in___Csupdate, in::csupdate::backends);
