#include <vxa_admin/vxa_admin_function_package_install.h>

#include <cry/cry_sign_verifier.h>
#include <pb/pb_buffer.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime_paths.h>
#include <rfc/rfc.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <sched.h>

#include "base/regular_file.hpp"
#include "function/package_signature.hpp"

namespace {

constexpr int64_t maxKeyFileSize = 64 * 1024;
constexpr int64_t blockSize = 64 * 1024;

Ref<PbString> nameOf(PbPath* path) {
    Ref text = pbPathTryEncode(path);
    return text ? text : pb::string("the file");
}

vxa_admin::FailureLines tracedOn(TrStream* stream) {
    if (!stream) {
        return nullptr;
    }
    return [stream](PbString* line) {
        trStreamSetNotable(stream);
        trStreamTextFormatCstr(stream, "%s", -1, line);
    };
}

/// Hands the line on, where it is wanted, and gives what a person is told.
Ref<PbString> failure(const vxa_admin::FailureLines& lines, PbString* line, PbString* message) {
    if (lines) {
        lines(line);
    }
    return message;
}

/// Read for each check, so that the key can be changed while the server runs. Whoever could change the file or its
/// directory could have root install their own packages, so such a key is refused, and the trace says why.
Ref<CryPkeyPublic> signingKey(const vxa_admin::FailureLines& lines, Ref<PbString>& refusal) {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT);
    if (!path) {
        refusal = pb::string("the signing key has no place: the product directory is unknown");
        return nullptr;
    }
    pbPathAppendComponentFilenameCstr(path.slot(), "package-signing-key.pem", -1);
    Ref<PbString> reason;
    const Ref text = pb___PathTrustedReadBuffer(path, maxKeyFileSize, reason.slot());
    if (reason) {
        const Ref line = pb::format("[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] key %o: %s", path, reason);
        refusal = failure(lines, line, pb::format("%s: %s", nameOf(path), reason));
        return nullptr;
    }
    Ref key = pb::convert(pb::convert(text, cryPemTryDecode), cryPkeyPublicTryCreateFromPem);
    if (!key) {
        refusal = pb::format("%s: it holds no public key in PEM", nameOf(path));
    }
    return key;
}

enum class Reading { matches, differs, failed };

/// A big package takes seconds to hash. Between blocks, a worker on the same core, whose priority is the same, runs
/// rather than wait for the rest of this thread's time slice.
Reading verify(CrySignVerifier* verifier, PbByteSource* source) {
    while (!pbByteSourceEnd(source)) {
        Ref block = pbBufferCreate();
        pbByteSourceRead(source, block.slot(), blockSize);
        crySignVerifierUpdate(verifier, block);
        sched_yield();
    }
    // After a read error, a match would say nothing about the rest of the file.
    if (pbByteSourceError(source)) {
        return Reading::failed;
    }
    return crySignVerifierFinal(verifier) ? Reading::matches : Reading::differs;
}

Ref<PbString> keyedFailure(PbPath* path, PbString* name, PbString* signature, CryPkeyPublic* key,
                           const vxa_admin::FailureLines& lines) {
    PB_ASSERT(path);
    PB_ASSERT(key);
    if (!signature) {
        return pb::string("no signature was given");
    }
    const auto failed = [&lines](PbString* call, PbString* message) {
        return failure(lines, pb::format("[vxaAdmin___FunctionPackageInstallImpSignatureCheck()] %s failed", call),
                       message);
    };
    const Ref signatureBytes = rfcBaseTryDecodeString(signature, RFC_BASE_64);
    if (!signatureBytes) {
        return failed(pb::format("rfcBaseTryDecodeString(%s)", signature),
                      pb::string("the signature is not base64 text"));
    }
    const Ref verifier = crySignVerifierTryCreate(CRY_DIGEST_SHA256, key, signatureBytes);
    if (!verifier) {
        return failed(pb::string("crySignVerifierTryCreate()"),
                      pb::string("the signature is not one that the signing key makes"));
    }
    Ref<PbString> reason;
    const Ref source = vxa_admin::openRegularFile(path, &reason);
    if (!source) {
        return failed(pb::format("pbFileOpenByteSource(%o)", path), pb::format("%s: %s", name, reason));
    }
    switch (verify(verifier, source)) {
    case Reading::matches:
        return nullptr;
    case Reading::failed:
        return failed(pb::string("crySignVerifierFinal()"), pb::format("%s: it cannot be read", name));
    case Reading::differs:
        break;
    }
    return failed(pb::string("crySignVerifierFinal()"), pb::format("%s: it does not match the signature", name));
}

/// `packageSignatureFailure`, with the lines handed to the function.
Ref<PbString> signatureFailure(PbPath* path, PbString* name, PbString* signature,
                               const vxa_admin::FailureLines& lines) {
    Ref<PbString> refusal;
    const Ref key = signingKey(lines, refusal);
    if (!key) {
        return failure(lines,
                       pb::string("[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] "
                                  "cryPublicKeyTryCreateFromPemChunk() failed"),
                       refusal);
    }
    return keyedFailure(path, name, signature, key, lines);
}

}  // namespace

Ref<PbString> vxa_admin::packageSignatureFailure(PbPath* path, PbString* name, PbString* signature,
                                                 TrStream* optionalStream) {
    return signatureFailure(path, name, signature, tracedOn(optionalStream));
}

bool vxa_admin::packageSignatureMatches(PbPath* path, PbString* signature, const FailureLines& failureLines) {
    return !signatureFailure(path, Ref(nameOf(path)), signature, failureLines);
}

bool vxaAdmin___FunctionPackageInstallImpSignatureCheck(PbPath* path, PbString* signature, CryPkeyPublic* key,
                                                        TrStream* stream) {
    PB_ASSERT(path);
    return key && !keyedFailure(path, Ref(nameOf(path)), signature, key, tracedOn(stream));
}

bool vxaAdmin___FunctionPackageInstallImpSignaturesCheck(PbPath* path, PbString* signature, TrStream* stream) {
    return !signatureFailure(path, Ref(nameOf(path)), signature, tracedOn(stream));
}
