/*
 * A private key keeps its DER beside the OpenSSL handle, so that keys compare by content.
 */
#pragma once

#include <cry/cry_pkey.h>
#include <pb/cxx/object.hpp>

#include "openssl.hpp"

struct CryPkeyPrivate : pb::Object<CryPkeyPrivate> {
    cry::Key handle;
    Ref<PbBuffer> der;

    int64_t compare(const CryPkeyPrivate& other) const { return pb::compare(der, other.der); }
};

struct CryPkeyPublic : pb::Object<CryPkeyPublic> {
    cry::Key handle;
};
