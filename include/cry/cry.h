/// The whole cryptography library.
#pragma once

#include <cry/cry_digest.h>
#include <cry/cry_module.h>
#include <cry/cry_pem.h>
#include <cry/cry_pkcs12.h>
#include <cry/cry_pkey.h>
#include <cry/cry_sign_verifier.h>
#include <cry/cry_uuid.h>
#include <cry/cry_x509_certificate.h>
#include <cry/cry_x509_certificates.h>
#include <cry/cry_x509_identity.h>
#include <cry/cry_x509_san.h>
#include <cry/cry_x509_stack.h>
#include <cry/cry_x509_stack_options.h>
