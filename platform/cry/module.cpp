#include <cry/cry_module.h>

#include <pb/cxx/module.hpp>

#include <openssl/crypto.h>

#include "components.hpp"

namespace {

bool startup() {
    // The process may exit while workers are in the middle of a handshake, so nothing is to be freed at exit.
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
        return false;
    }
    cry___X509StackCsStartup();
    return true;
}

}  // namespace

PB_DEFINE_MODULE("Cryptography", "0.0", "cs pb rfc tr", "", .startup = startup, .shutdown = cry___X509StackCsShutdown);
