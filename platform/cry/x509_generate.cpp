/*
 * Generates self-signed certificates for a key that the caller has. The fields are filled into one
 * X509 by small helpers that report failure as false, and the first failure ends the work with
 * null. The signature comes last, and the result is then encoded and decoded like a certificate
 * from outside.
 */
#include <cry/cry_uuid.h>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>

#include "openssl.hpp"
#include "x509_certificate.hpp"

namespace {

using namespace std::chrono_literals;

using GeneralName = cry::Owned<GENERAL_NAME, GENERAL_NAME_free>;

// The time format of certificates has four digits for the year.
constexpr std::chrono::year lastYear = 9999y;
// Lets a peer whose clock is up to a day behind accept a new certificate.
constexpr std::chrono::hours clockTolerance = 24h;
constexpr int serialNumberBits = 127;

// BN_RAND_TOP_ONE sets the highest of the 127 bits, so the number is never zero and always has 16
// bytes. The first byte is from 0x40 to 0x7F, which DER reads as positive without a zero byte in
// front.
bool setSerialNumber(X509* certificate) {
    const cry::Owned<BIGNUM, BN_free> number(BN_new());
    return number && BN_rand(number.get(), serialNumberBits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) &&
           BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate));
}

// Subject and issuer get the same name, as a self-signed certificate needs. OpenSSL refuses a
// common name of more than 64 characters; a UUID has 36.
bool setNames(X509* certificate, PbString* commonName) {
    const std::optional text = pb::systemText(commonName);
    X509_NAME* name = X509_get_subject_name(certificate);
    return text &&
           X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(text->c_str()), -1, -1, 0) &&
           X509_set_issuer_name(certificate, name);
}

std::chrono::sys_seconds yearsAfter(std::chrono::sys_seconds start, int64_t years) {
    const std::chrono::sys_days day = floor<std::chrono::days>(start);
    const std::chrono::year_month_day date(day);
    // Comparing before adding also keeps a huge count out of the calendar arithmetic. In 2025 the
    // limit is 7974 years; 7975 gives the last second of 9999.
    if (years > (lastYear - date.year()).count()) {
        return std::chrono::sys_days(lastYear / 12 / 31) + 24h - 1s;
    }
    // The time of day is kept. A 29 February that the target year lacks becomes 1 March:
    // 2024-02-29 and one year give 2025-03-01.
    return std::chrono::sys_days(date + std::chrono::years(years)) + (start - day);
}

bool setTime(ASN1_TIME* field, std::chrono::sys_seconds time) {
    // ASN1_TIME_set picks the encoding by the year: UTCTime up to 2049, GeneralizedTime from 2050.
    return ASN1_TIME_set(field, time.time_since_epoch().count()) != nullptr;
}

bool setValidity(X509* certificate, int64_t years) {
    const auto now = floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The years count from now, not from the earlier start, so a certificate for one year spans a
    // year and a day.
    return setTime(X509_getm_notBefore(certificate), now - clockTolerance) &&
           setTime(X509_getm_notAfter(certificate), yearsAfter(now, years));
}

bool addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context{};
    // The certificate is its own issuer. The value "hash" is computed from the subject's public
    // key, so that key must be set before this runs.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const cry::Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext adds a copy, so the extension made here is still freed here.
    return extension && X509_add_ext(certificate, extension.get(), -1);
}

GeneralName generalName(CryX509San* san) {
    const Ref dnsName = cryX509SanDnsName(san);
    // A DNS name is stored as ASCII, without spaces or control characters. "bücher.example" is
    // refused; its form "xn--bcher-kva.example" passes.
    if (dnsName && !std::ranges::all_of(pb::chars(dnsName), [](char32_t ch) { return ch > U' ' && ch <= U'~'; })) {
        return nullptr;
    }
    // Without a DNS name the entry is taken as an IP address, whose bytes go in as they are, not
    // as text.
    const Ref content = dnsName ? pb::buffer(pb::utf8(dnsName)) : Ref(cryX509SanIpAddress(san));
    cry::Owned<ASN1_STRING, ASN1_STRING_free> value(dnsName ? ASN1_IA5STRING_new() : ASN1_OCTET_STRING_new());
    GeneralName name(GENERAL_NAME_new());
    if (!name || !value ||
        !ASN1_STRING_set(value.get(), pbBufferBacking(content), static_cast<int>(pbBufferLength(content)))) {
        return nullptr;
    }
    // The name takes over the value, hence the release; freeing both would free the value twice.
    GENERAL_NAME_set0_value(name.get(), dnsName ? GEN_DNS : GEN_IPADD, value.release());
    return name;
}

bool addAlternativeNames(X509* certificate, CryX509Sans* sans) {
    const cry::Owned<GENERAL_NAMES, GENERAL_NAMES_free> names(GENERAL_NAMES_new());
    PB_ASSERT(names);
    for (CryX509San* san : pb::elements<CryX509San>(cryX509SansVector(sans))) {
        GeneralName name = generalName(san);
        if (!name || sk_GENERAL_NAME_push(names.get(), name.release()) <= 0) {
            return false;
        }
    }
    // An empty list adds no extension and counts as success, since the standard does not allow an
    // extension without names.
    return sk_GENERAL_NAME_num(names.get()) == 0 ||
           X509_add1_ext_i2d(certificate, NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT) == 1;
}

}  // namespace

PB_NEW(CryX509Certificate) cryTryGenerateCertificate(CryPkeyPrivate* key, PbString* commonName, CryX509Sans* sans,
                                                     int64_t years) {
    EVP_PKEY* keyHandle = cry___PkeyPrivateHandle(key);
    // Other software looks issuers up by name, and confuses self-signed certificates that share one.
    const Ref name = commonName ? commonName : cryUuidToString(Ref(cryUuidCreate()));

    const cry::Certificate owner(X509_new());
    X509* certificate = owner.get();
    // The order matters: the public key must be there before the subject key identifier is hashed
    // from it, and X509_sign must come last because it covers all other fields. It returns the
    // signature's length, and 0 on failure.
    const bool made =
        certificate && years >= 1 && X509_set_version(certificate, X509_VERSION_3) && setSerialNumber(certificate) &&
        setNames(certificate, name) && setValidity(certificate, years) && X509_set_pubkey(certificate, keyHandle) &&
        addExtension(certificate, NID_basic_constraints, "critical,CA:FALSE") &&
        addExtension(certificate, NID_subject_key_identifier, "hash") &&
        (!sans || addAlternativeNames(certificate, sans)) && X509_sign(certificate, keyHandle, EVP_sha256()) > 0;
    // Decoding the finished bytes gives the new object a handle and a DER that match.
    return made ? cry::tryDecodeCertificate(cry::encodeDer(certificate, i2d_X509)) : nullptr;
}
