// The tool "store", for the operating system's certificate store.

#include <cry/cry_pem.h>
#include <pb/pb_path_file.h>
#include <rfc/rfc.h>
#include <vxa_admin/vxa_admin_certificate_store.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/store.hpp>

#include "base/regular_file.hpp"
#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

struct Store {
    bool localMachine = false;
    bool trusted = false;

    int64_t user() const {
        return localMachine ? VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE
                            : VXA_ADMIN_CERTIFICATE_STORE_USER_CURRENT_USER;
    }
    int64_t location() const {
        return trusted ? VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED : VXA_ADMIN_CERTIFICATE_STORE_LOCATION_PERSONAL;
    }
};

/// Null after an error message.
Ref<PbBuffer> readFile(PbString* name, PbMessageSink* out) {
    const Ref path = pbPathTryDecode(name);
    if (!path) {
        pb::fail(out, "could not decode path: %s", name);
        return nullptr;
    }
    Ref<PbString> reason;
    Ref content = readRegularFile(path, &reason);
    if (!content) {
        pb::fail(out, "could not read file: %s: %s", name, reason);
    }
    return content;
}

bool addCertificate(Store store, PbString* file, PbMessageSink* out) {
    const Ref content = readFile(file, out);
    if (!content) {
        return false;
    }
    const Ref pem = cryPemTryDecode(content);
    if (!pem) {
        return pb::fail(out, "could not decode pem from file %s", file);
    }
    const Ref certificate = cryX509CertificateTryCreateFromPem(pem);
    if (!certificate) {
        return pb::fail(out, "cryX509CertificateTryCreateFromPem failed: %s", file);
    }
    return vxaAdminCertificateStoreAdd(store.user(), store.location(), certificate)
               ? pb::say(out, "added certificate to store: %s", file)
               : pb::fail(out, "could not add certificate!");
}

bool addPkcs12(Store store, PbString* file, PbString* password, PbMessageSink* out) {
    const Ref content = readFile(file, out);
    if (!content) {
        return false;
    }
    return vxaAdminCertificateStoreAddPkcs12(store.user(), store.location(), content, password)
               ? pb::say(out, "added pkcs12 to store: %s", file)
               : pb::fail(out, "could not add pkcs12!");
}

bool addTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> certificate;
    Ref<PbString> pkcs12;
    Ref<PbString> password;
    Store store;
    pb::CommandLine line(argv, out);
    if (!line.parse({{"certificate", certificate},
                     {"pkcs12", pkcs12},
                     {"password", password},
                     {"trusted", store.trusted},
                     {"lm", store.localMachine}})) {
        return false;
    }
    if (!certificate && !pkcs12) {
        return pb::fail(out, "one of --certificate or --pkcs12 must be specified");
    }
    return (!certificate || addCertificate(store, certificate, out)) &&
           (!pkcs12 || addPkcs12(store, pkcs12, password, out));
}

bool deleteTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> hash;
    Store store;
    if (!pb::CommandLine(argv, out).parse({{"hash", hash}, {"trusted", store.trusted}, {"lm", store.localMachine}})) {
        return false;
    }
    if (!hash) {
        return pb::fail(out, "--hash must be specified");
    }
    const Ref bytes = rfcBaseTryDecodeString(hash, RFC_BASE_16);
    if (!bytes) {
        return pb::fail(out, "could not decode hash from %s", hash);
    }
    return vxaAdminCertificateStoreDelete(store.user(), store.location(), bytes)
               ? pb::say(out, "deleted certificate with hash %s from store!", hash)
               : pb::fail(out, "could not delete certificate with hash %s from store!", hash);
}

void describe(int64_t index, CryX509Certificate* certificate, PbMessageSink* out) {
    Ref<PbString> subject;
    Ref<PbString> issuer;
    cryX509CertificateInfo(certificate, subject.slot(), issuer.slot());
    const Ref fingerprint = cryX509CertificateTryFingerprint(certificate, CRY_DIGEST_SHA1);
    pb::say(out, "certificate %i", index);
    pb::say(out, "subject: %s", subject);
    pb::say(out, "issuer: %s", issuer);
    pb::say(out, "hash: %~s", rfcBaseEncodeToString(fingerprint, RFC_BASE_16));
    pb::say(out, "-----------------");
}

bool enumTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> subject;
    Store store;
    pb::CommandLine line(argv, out);
    if (!line.parse({{"subject", subject}, {"trusted", store.trusted}, {"lm", store.localMachine}})) {
        return false;
    }
    const Ref found = vxaAdminCertificateStoreTryEnum(store.user(), store.location(), subject);
    if (!found) {
        return false;
    }
    // The set shows its certificates only in its stored form.
    int64_t index = 0;
    for (const pb::StoreEntry& entry : pb::entries(Ref(cryX509CertificatesStore(found)))) {
        if (const Ref certificate = pb::convert(entry.store, cryX509CertificateTryRestore)) {
            describe(index++, certificate, out);
        }
    }
    return true;
}

constexpr NamedTool subTools[] = {{"add", addTool}, {"delete", deleteTool}, {"enum", enumTool}};

}  // namespace

bool storeTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    return runOneOf(subTools, argv, out, abortSignal);
}

}  // namespace vxa_admin
