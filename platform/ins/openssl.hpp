#pragma once

#include <pb/cxx/scope.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>

namespace ins {

using SslContext = std::unique_ptr<SSL_CTX, pb::FreeWith<SSL_CTX_free>>;
using Ssl = std::unique_ptr<SSL, pb::FreeWith<SSL_free>>;

/// Why this thread's last call of OpenSSL failed.
inline const char* lastFailure() {
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    return reason ? reason : "unknown reason";
}

}  // namespace ins
