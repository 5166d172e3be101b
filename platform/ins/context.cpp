#include "context.hpp"

#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "peer_check.hpp"

namespace ins {
namespace {

/// Forward secrecy and authenticated encryption, as every cipher of TLS 1.3 has them.
constexpr char tls12Ciphers[] = "ECDHE+AESGCM:ECDHE+CHACHA20";

/// 112 bits, which rules out RSA below 2048 bits and signatures with SHA-1.
constexpr int minSecurityLevel = 2;

bool setProtocol(SSL_CTX* context) {
    SSL_CTX_set_security_level(context, std::max(SSL_CTX_get_security_level(context), minSecurityLevel));
    // A resumed session would skip the check of the peer, and a renegotiated one could change the peer.
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    return SSL_CTX_set_num_tickets(context, 0) && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) &&
           SSL_CTX_set_cipher_list(context, tls12Ciphers);
}

void setBuffering(SSL_CTX* context) {
    // An idle connection holds no buffers, and a record is read with one system call.
    SSL_CTX_set_mode(context,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    SSL_CTX_set_read_ahead(context, 1);
}

bool setIdentity(SSL_CTX* context, CryX509Certificate* certificate, CryPkeyPrivate* key) {
    return SSL_CTX_use_cert_and_key(context, cry___X509CertificateHandle(certificate), cry___PkeyPrivateHandle(key),
                                    nullptr, 1) == 1;
}

bool setTrusted(SSL_CTX* context, CryX509Certificates* trusted) {
    // A store of our own, since the system's configuration can add to the one that a context starts with.
    const std::unique_ptr<X509_STORE, pb::FreeWith<X509_STORE_free>> store(X509_STORE_new());
    if (!store || !X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN)) {
        return false;
    }
    for (CryX509Certificate* certificate : pb::elements<CryX509Certificate>(cry___X509CertificatesVector(trusted))) {
        if (!X509_STORE_add_cert(store.get(), cry___X509CertificateHandle(certificate))) {
            return false;
        }
    }
    return SSL_CTX_set1_verify_cert_store(context, store.get());
}

}  // namespace

SslContext tryCreateContext(CryX509StackOptions* options, const tr::Stream& trace) {
    const Ref identity = cryX509StackOptionsIdentity(options);
    const Ref certificate = pb::convert(identity, cryX509IdentityCertificate);
    const Ref key = pb::convert(identity, cryX509IdentityPrivateKey);
    if (!certificate || !key) {
        trace.failure("[ins::tryCreateContext()] the identity lacks its certificate or its key");
        return nullptr;
    }

    const Ref trusted = cryX509StackOptionsTrustedCertificates(options);
    SslContext context(SSL_CTX_new(TLS_method()));
    if (!context || !setProtocol(context.get()) || !setIdentity(context.get(), certificate, key) ||
        (trusted && !setTrusted(context.get(), trusted))) {
        trace.failure("[ins::tryCreateContext()] %lc", lastFailure());
        return nullptr;
    }
    setBuffering(context.get());
    PeerCheck::enforceIn(context.get());
    return context;
}

}  // namespace ins
