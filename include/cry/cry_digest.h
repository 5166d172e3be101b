/// The hash functions of fingerprints and signatures.
#pragma once

enum {
    CRY_DIGEST_SHA1 = 1,
    CRY_DIGEST_SHA256 = 3,
};
