/// OpenSSL's handles as owners, and its values to and from buffers.
#pragma once

#include <cry/cry_digest.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace cry {

template <class T, auto freeFunc>
using Owned = std::unique_ptr<T, pb::FreeWith<freeFunc>>;

using Bio = Owned<BIO, BIO_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Certificate = Owned<X509, X509_free>;

/// Null for an unknown one.
inline const EVP_MD* digestAlgorithm(int64_t digest) {
    switch (digest) {
    case CRY_DIGEST_SHA1:
        return EVP_sha1();
    case CRY_DIGEST_SHA256:
        return EVP_sha256();
    default:
        return nullptr;
    }
}

/// The result of an `i2d` function; null for a null value, and on failure.
template <class T>
Ref<PbBuffer> encodeDer(const T* value, int (*encode)(const T*, unsigned char**)) {
    unsigned char* bytes = nullptr;
    const int length = value ? encode(value, &bytes) : 0;
    if (length <= 0) {
        return nullptr;
    }
    const pb::ScopeExit release([&] { OPENSSL_clear_free(bytes, static_cast<size_t>(length)); });
    return pbBufferCreateFromBytesCopy(bytes, length);
}

/// The result of a `d2i` function; null unless there is a buffer and it holds exactly one value.
template <class Owner, auto decode>
Owner decodeDer(PbBuffer* der) {
    if (!der) {
        return nullptr;
    }
    const std::span bytes = pb::bytes(der);
    const unsigned char* next = bytes.data();
    Owner value(decode(nullptr, &next, std::ssize(bytes)));
    return next == bytes.data() + bytes.size() ? std::move(value) : nullptr;
}

}  // namespace cry
