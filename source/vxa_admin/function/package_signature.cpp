#include <vxa_admin/vxa_admin_function_package_install.h>

#include <cry/cry_sign_verifier.h>
#include <pb/pb_buffer.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime_paths.h>
#include <rfc/rfc.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include "base/regular_file.hpp"

namespace {

constexpr int64_t maxKeyFileSize = 64 * 1024;
constexpr int64_t blockSize = 64 * 1024;

bool fail(TrStream* stream, PbString* line) {
    if (stream) {
        trStreamSetNotable(stream);
        trStreamTextFormatCstr(stream, "%s", -1, line);
    }
    return false;
}

/// Read for each check, so that the key can be changed while the server runs. Whoever could change the file or its
/// directory could have root install their own packages, so such a key is refused, and the trace says why.
Ref<CryPkeyPublic> signingKey(TrStream* stream) {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT);
    if (!path) {
        return nullptr;
    }
    pbPathAppendComponentFilenameCstr(path.slot(), "package-signing-key.pem", -1);
    Ref<PbString> reason;
    const Ref text = pb___PathTrustedReadBuffer(path, maxKeyFileSize, reason.slot());
    if (reason) {
        fail(stream, pb::format("[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] key %o: %s", path, reason));
    }
    return pb::convert(pb::convert(text, cryPemTryDecode), cryPkeyPublicTryCreateFromPem);
}

bool verifies(CrySignVerifier* verifier, PbByteSource* source) {
    while (!pbByteSourceEnd(source)) {
        Ref block = pbBufferCreate();
        pbByteSourceRead(source, block.slot(), blockSize);
        crySignVerifierUpdate(verifier, block);
    }
    // After a read error, a match would say nothing about the rest of the file.
    return !pbByteSourceError(source) && crySignVerifierFinal(verifier);
}

}  // namespace

bool vxaAdmin___FunctionPackageInstallImpSignatureCheck(PbPath* path, PbString* signature, CryPkeyPublic* key,
                                                        TrStream* stream) {
    PB_ASSERT(path);
    if (!key || !signature) {
        return false;
    }
    const auto failed = [stream](PbString* call) {
        return fail(stream, pb::format("[vxaAdmin___FunctionPackageInstallImpSignatureCheck()] %s failed", call));
    };
    const Ref signatureBytes = rfcBaseTryDecodeString(signature, RFC_BASE_64);
    if (!signatureBytes) {
        return failed(pb::format("rfcBaseTryDecodeString(%s)", signature));
    }
    const Ref verifier = crySignVerifierTryCreate(CRY_DIGEST_SHA256, key, signatureBytes);
    if (!verifier) {
        return failed(pb::string("crySignVerifierTryCreate()"));
    }
    const Ref source = vxa_admin::openRegularFile(path);
    if (!source) {
        return failed(pb::format("pbFileOpenByteSource(%o)", path));
    }
    return verifies(verifier, source) || failed(pb::string("crySignVerifierFinal()"));
}

bool vxaAdmin___FunctionPackageInstallImpSignaturesCheck(PbPath* path, PbString* signature, TrStream* stream) {
    const Ref key = signingKey(stream);
    if (!key) {
        return fail(stream, pb::string("[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] "
                                       "cryPublicKeyTryCreateFromPemChunk() failed"));
    }
    return vxaAdmin___FunctionPackageInstallImpSignatureCheck(path, signature, key, stream);
}
