#pragma once

#include <cry/cry_x509_certificates.h>

#include <optional>
#include <string>

#include "openssl.hpp"

namespace ins {

/// Decides whether one connection's peer gets in.
struct PeerCheck {
    Ref<CryX509Certificates> trusted;  ///< Null trusts no one.
    bool pinned = false;
    Ref<CryX509Sans> serverNames = nullptr;  ///< Null accepts no server that is not pinned.

    /// Makes every connection of the context demand a certificate, and put it to the check attached to it.
    static void enforceIn(SSL_CTX* context);

    /// The check must stay where it is for as long as the connection is used.
    void attachTo(SSL* ssl) { SSL_set_app_data(ssl, this); }
};

/// A host name as TLS and certificates carry it; nothing for a text that is no host name.
std::optional<std::string> asciiHostName(PbString* name);

}  // namespace ins
