#pragma once

#include <cry/cry_x509_stack_options.h>
#include <tr/cxx/stream.hpp>

#include "openssl.hpp"

namespace ins {

/// What a stack's connections share: the protocol's settings, the identity and the trusted certificates. On failure
/// the result is null and the trace says why.
SslContext tryCreateContext(CryX509StackOptions* options, const tr::Stream& trace);

}  // namespace ins
