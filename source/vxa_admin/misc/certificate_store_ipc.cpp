#include <vxa_admin/vxa_admin_certificate_store.h>

#include <cry/cry_pkcs12.h>
#include <rfc/rfc.h>

#include "base/answers.hpp"
#include "base/components.hpp"
#include "base/waiting_calls.hpp"

namespace {

/// A request's store, and the certificate store that it names.
struct Call {
    Ref<PbStore> arguments;
    int64_t user;
    int64_t location;
};

std::optional<Call> decode(IpcServerRequest* request) {
    const Ref arguments = ipc::payloadStore(request);
    const std::optional user = pb::readEnum(arguments, "user", vxaAdminCertificateStoreUserFromString);
    const std::optional location = pb::readEnum(arguments, "location", vxaAdminCertificateStoreLocationFromString);
    return user && location ? std::optional(Call{arguments, *user, *location}) : std::nullopt;
}

bool addCertificate(const Call& call) {
    const Ref certificate = pb::convert(pb::readStore(call.arguments, "certificate"), cryX509CertificateTryRestore);
    const Ref chainStore = pb::readStore(call.arguments, "chain");
    const Ref chain = pb::convert(chainStore, cryX509CertificatesRestore);
    // A chain that is given but unusable would otherwise be left out without a word.
    if (!certificate || (chainStore && !chain)) {
        return false;
    }
    const Ref keyStore = pb::readStore(call.arguments, "privateKey");
    if (!keyStore) {
        return vxaAdminCertificateStoreAdd(call.user, call.location, certificate);
    }
    const Ref key = cryPkeyPrivateTryRestore(keyStore);
    const Ref bundle = key ? cryPkcs12TryCreate(certificate, key, chain) : nullptr;
    const Ref encoded = bundle ? cryPkcs12TryEncode(bundle, nullptr) : nullptr;
    return encoded && vxaAdminCertificateStoreAddPkcs12(call.user, call.location, encoded, nullptr);
}

bool deleteCertificate(const Call& call) {
    const Ref text = pb::readText(call.arguments, "hash");
    const Ref hash = text ? rfcBaseTryDecodeString(text, RFC_BASE_16) : nullptr;
    return hash && vxaAdminCertificateStoreDelete(call.user, call.location, hash);
}

Ref<CryX509Certificates> findCertificates(const Call& call) {
    return vxaAdminCertificateStoreTryEnum(call.user, call.location, pb::readText(call.arguments, "subject"));
}

void vxaAdmin___CertificateStoreAdd(PbObj*, IpcServerRequest* request) {
    const std::optional call = decode(request);
    ipcServerRequestRespond(request, call && addCertificate(*call), nullptr);
}

void vxaAdmin___CertificateStoreDelete(PbObj*, IpcServerRequest* request) {
    const std::optional call = decode(request);
    ipcServerRequestRespond(request, call && deleteCertificate(*call), nullptr);
}

void vxaAdmin___CertificateStoreEnum(PbObj*, IpcServerRequest* request) {
    const std::optional call = decode(request);
    if (const Ref certificates = call ? findCertificates(*call) : nullptr) {
        vxa_admin::answer(request, "certificates", cryX509CertificatesStore(certificates));
    } else {
        ipcServerRequestRespond(request, false, nullptr);
    }
}

constexpr ipc::Function functions[] = {
    {"vxaAdminCertificateStoreAdd", vxa_admin::mayWait<vxaAdmin___CertificateStoreAdd>},
    {"vxaAdminCertificateStoreDelete", vxa_admin::mayWait<vxaAdmin___CertificateStoreDelete>},
    {"vxaAdminCertificateStoreEnum", vxa_admin::mayWait<vxaAdmin___CertificateStoreEnum>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___CertificateStoreIpc, registered);
