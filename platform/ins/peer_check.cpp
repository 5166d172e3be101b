/*
 * Decides whether a TLS peer's certificate is accepted, in place of OpenSSL's default
 * verification. The callback set on the context finds the connection's own check through the SSL's
 * app data, so that must be attached before the handshake. The check either looks for the
 * certificate itself among the trusted ones, or matches a server's names and then verifies the
 * chain.
 */
#include "peer_check.hpp"

#include <in/in_dns_idna.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <openssl/x509v3.h>

namespace ins {
namespace {

bool isAmong(X509* certificate, CryX509Certificates* trusted) {
    for (CryX509Certificate* candidate : pb::elements<CryX509Certificate>(cry___X509CertificatesVector(trusted))) {
        if (X509_cmp(certificate, cry___X509CertificateHandle(candidate)) == 0) {
            return true;
        }
    }
    return false;
}

bool bears(X509* certificate, CryX509San* san) {
    if (const Ref address = cryX509SanIpAddress(san)) {
        const std::span bytes = pb::bytes(address);
        return X509_check_ip(certificate, bytes.data(), bytes.size(), 0) == 1;
    }
    // The subject's common name never counts, and a wildcard must fill its whole label:
    // *.example.com can match, w*.example.com cannot.
    constexpr unsigned flags = X509_CHECK_FLAG_NEVER_CHECK_SUBJECT | X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS;
    const std::optional name = asciiHostName(Ref(cryX509SanDnsName(san)));
    return name && X509_check_host(certificate, name->data(), name->size(), flags, nullptr) == 1;
}

bool bearsAny(X509* certificate, CryX509Sans* sans) {
    for (CryX509San* san : pb::elements<CryX509San>(cryX509SansVector(sans))) {
        if (bears(certificate, san)) {
            return true;
        }
    }
    return false;
}

// The judges give X509_V_OK, or the reason for the refusal.

int judgePinned(X509* certificate, CryX509Certificates* trusted) {
    // No chain is built for a pinned certificate, so its validity dates have to be checked here by
    // hand.
    if (!isAmong(certificate, trusted)) {
        return X509_V_ERR_CERT_UNTRUSTED;
    }
    // A malformed date compares as 0.
    if (X509_cmp_current_time(X509_get0_notBefore(certificate)) >= 0) {
        return X509_V_ERR_CERT_NOT_YET_VALID;
    }
    if (X509_cmp_current_time(X509_get0_notAfter(certificate)) <= 0) {
        return X509_V_ERR_CERT_HAS_EXPIRED;
    }
    return X509_V_OK;
}

int judgeChain(X509_STORE_CTX* presented) {
    if (X509_verify_cert(presented) == 1) {
        return X509_V_OK;
    }
    const int reason = X509_STORE_CTX_get_error(presented);
    // A failure that left no reason must not come back as X509_V_OK, which verify() takes for
    // acceptance.
    return reason != X509_V_OK ? reason : X509_V_ERR_UNSPECIFIED;
}

int judge(const PeerCheck& check, X509_STORE_CTX* presented, bool peerIsServer) {
    X509* certificate = X509_STORE_CTX_get0_cert(presented);
    if (!check.trusted) {
        return X509_V_ERR_CERT_UNTRUSTED;
    }
    if (check.pinned) {
        return judgePinned(certificate, check.trusted);
    }
    // A server is refused when no names are expected of it, while a client's names are not checked
    // at all.
    if (peerIsServer && !(check.serverNames && bearsAny(certificate, check.serverNames))) {
        return X509_V_ERR_HOSTNAME_MISMATCH;
    }
    return judgeChain(presented);
}

int verify(X509_STORE_CTX* presented, void*) {
    const auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(presented, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto* check = static_cast<PeerCheck*>(SSL_get_app_data(ssl));
    PB_ASSERT(check);
    const int verdict = judge(*check, presented, !SSL_is_server(ssl));
    // Connection reads this verdict back with SSL_get_verify_result(), both to word a failure and
    // to confirm the peer before it activates.
    X509_STORE_CTX_set_error(presented, verdict);
    return verdict == X509_V_OK;
}

}  // namespace

void PeerCheck::enforceIn(SSL_CTX* context) {
    // The second flag makes a server refuse a client that sends no certificate, a case in which
    // the callback would not run.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    SSL_CTX_set_cert_verify_callback(context, verify, nullptr);
}

std::optional<std::string> asciiHostName(PbString* name) {
    return inDnsIdnaDomainNameOk(name) ? pb::systemText(Ref(inDnsIdnaDomainNameToAscii(name))) : std::nullopt;
}

}  // namespace ins
