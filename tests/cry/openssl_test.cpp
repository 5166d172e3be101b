// What we write, the openssl program must read, and the other way round.

#include <cry/cry.h>
#include <pb/pb_vector.h>
#include <rfc/rfc.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <fstream>
#include <sstream>

#include "support/command.hpp"
#include "support/store.hpp"

namespace {

std::string shell(const std::string& command) {
    return test::outputOf({"sh", "-ec", "cd /tmp; " + command});
}

void writeFile(const std::string& name, PbBuffer* content) {
    std::ofstream("/tmp/" + name) << pb::byteText(content);
}

Ref<PbBuffer> storedDer(const Ref<PbStore>& store, const char* address) {
    return rfcBaseTryDecodeString(pb::readText(store, address), RFC_BASE_64);
}

Ref<CryPem> pemOf(std::string_view text) {
    return cryPemTryDecode(pb::buffer(text));
}

class CryTest : public testing::Test {
protected:
    Ref<CryX509Certificate> generate(int64_t years, PbString* commonName = nullptr, CryX509Sans* sans = nullptr) {
        Ref certificate = cryTryGenerateCertificate(key, commonName, sans, years);
        if (certificate) {
            writeFile("ours.der", storedDer(cryX509CertificateStore(certificate), "der"));
            shell("openssl x509 -inform DER -in ours.der -out ours.pem");
        }
        return certificate;
    }

    const Ref<CryPkeyPrivate> key = cryTryGenerateRsaKeyPair(2048);
};

TEST_F(CryTest, OpensslAcceptsOurKeyAndCertificate) {
    Ref sans = cryX509SansCreate();
    for (const Ref<CryX509San>& san : {Ref(cryX509SanCreateDnsName(pb::string("box.example"))),
                                       Ref(cryX509SanCreateIpAddress(pb::buffer("\x0a\x01\x02\x03"))),
                                       Ref(cryX509SanCreateDnsName(pb::string("box.example")))}) {
        cryX509SansSet(sans.slot(), san);
    }
    ASSERT_TRUE(generate(1, pb::string("Bjørn"), sans));
    writeFile("key.der", storedDer(cryPkeyPrivateStore(key), "privateKeyInfo"));

    shell("openssl verify -check_ss_sig -CAfile ours.pem ours.pem");
    EXPECT_EQ(shell("openssl pkey -inform DER -in key.der -check -noout"), "Key is valid\n");
    EXPECT_EQ(shell("openssl pkey -inform DER -in key.der -pubout"), shell("openssl x509 -in ours.pem -noout -pubkey"));
    EXPECT_EQ(shell("openssl x509 -in ours.pem -noout -subject -nameopt utf8 -ext basicConstraints,subjectAltName"),
              "subject=CN=Bjørn\n"
              "X509v3 Basic Constraints: critical\n    CA:FALSE\n"
              "X509v3 Subject Alternative Name: \n    DNS:box.example, IP Address:10.1.2.3\n");
}

TEST_F(CryTest, LifetimeCountsYearsUpTo9999) {
    const std::string endDate = "date -u -d \"$(openssl x509 -in ours.pem -noout -enddate | cut -d= -f2)\" ";
    for (const std::string years : {"5", "100", "7000"}) {
        ASSERT_TRUE(generate(std::stoi(years)));
        EXPECT_EQ(shell(endDate + "+%Y"), shell("date -u +%Y -d '" + years + " years'"));
    }
    for (const int64_t years : {int64_t{36500}, PB_INT_MAX}) {
        ASSERT_TRUE(generate(years));
        EXPECT_EQ(shell(endDate + "'+%F %T'"), "9999-12-31 23:59:59\n");
    }
    EXPECT_FALSE(generate(0));
}

TEST_F(CryTest, ReadsOpensslsCertificate) {
    const std::string text = shell(
        "key='-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes';"
        "openssl req -x509 $key -subj /CN=Issuer -keyout ca.key -out ca.pem 2>/dev/null;"
        "openssl req -x509 $key -utf8 -subj '/O=A, B/CN=Jörg' -CA ca.pem -CAkey ca.key -keyout leaf.key -out leaf.pem "
        "2>/dev/null;"
        "cat leaf.key; openssl x509 -in leaf.pem -text; cat ca.pem");
    const Ref certificate = cryX509CertificateTryCreateFromPem(pemOf(text));
    ASSERT_TRUE(certificate);

    Ref<PbString> subject;
    Ref<PbString> issuer;
    cryX509CertificateInfo(certificate, subject.slot(), issuer.slot());
    EXPECT_EQ(pb::utf8(subject), "CN=Jörg,O=A\\, B");
    EXPECT_EQ(pb::utf8(issuer), "CN=Issuer");
    EXPECT_EQ(pb::byteText(Ref(cryX509CertificateTryFingerprint(certificate, CRY_DIGEST_SHA1))),
              shell("openssl x509 -in leaf.pem -outform DER | openssl dgst -sha1 -binary"));
    EXPECT_FALSE(Ref(cryX509CertificateTryFingerprint(certificate, 99)));
}

TEST_F(CryTest, OpensslOpensOurPkcs12) {
    Ref chain = cryX509CertificatesCreate();
    cryX509CertificatesAppendCertificate(chain.slot(), generate(1, pb::string("link")));
    const Ref certificate = generate(1, pb::string("leaf"));
    const Ref pkcs12 = cryPkcs12TryCreate(certificate, key, chain);

    for (const std::string password : {"", "sésame"}) {
        writeFile("ours.p12", Ref(cryPkcs12TryEncode(pkcs12, password.empty() ? nullptr : pb::string(password))));
        shell("openssl pkcs12 -in ours.p12 -nodes -out opened.pem -passin pass:" + password);
        EXPECT_EQ(shell("grep ^subject opened.pem | tr -d ' '"), "subject=CN=leaf\nsubject=CN=link\n");
        EXPECT_EQ(shell("openssl pkey -in opened.pem -pubout"), shell("openssl x509 -in ours.pem -noout -pubkey"));
    }
    EXPECT_FALSE(Ref(cryPkcs12TryCreate(certificate, Ref(cryTryGenerateRsaKeyPair(2048)), nullptr)));
}

TEST_F(CryTest, StackOptionsSurviveAStoreWithOrWithoutTheirKey) {
    Ref identity = cryX509IdentityCreate();
    cryX509IdentitySetCertificate(identity.slot(), generate(1));
    cryX509IdentitySetPrivateKey(identity.slot(), key);
    Ref trusted = cryX509CertificatesCreate();
    cryX509CertificatesAppendCertificate(trusted.slot(), generate(2));
    cryX509CertificatesAppendCertificate(trusted.slot(), generate(3));
    Ref options = cryX509StackOptionsCreate();
    cryX509StackOptionsSetIdentity(options.slot(), identity);
    cryX509StackOptionsSetTrustedCertificates(options.slot(), trusted);

    const auto throughText = [&](bool withPrivateKey) -> Ref<CryX509StackOptions> {
        const Ref store = cryX509StackOptionsStore(options, false, withPrivateKey);
        return cryX509StackOptionsRestore(test::store(test::storeText(store)));
    };
    EXPECT_TRUE(cryX509StackOptionsEquals(throughText(true), options));

    const Ref withoutKey = throughText(false);
    EXPECT_FALSE(cryX509StackOptionsEquals(withoutKey, options));
    cryX509IdentityDelPrivateKey(identity.slot());
    cryX509StackOptionsSetIdentity(options.slot(), identity);
    EXPECT_TRUE(cryX509StackOptionsEquals(withoutKey, options));
}

TEST_F(CryTest, DamagedStoresGiveNull) {
    const auto check = [](const Ref<PbStore>& intact, const char* address, auto tryRestore) {
        const std::string der(pb::byteText(storedDer(intact, address)));
        for (const std::string& damaged : {std::string(), der.substr(0, der.size() - 1), der + "x", "x" + der}) {
            Ref store = pbStoreCreate();
            pb::put(store, address, rfcBaseEncodeToString(pb::buffer(damaged), RFC_BASE_64));
            EXPECT_FALSE(Ref(tryRestore(store))) << address << ", " << damaged.size() << " bytes";
        }
        EXPECT_FALSE(Ref(tryRestore(test::store(std::string(address) + " not-base64"))));
        EXPECT_FALSE(Ref(tryRestore(test::store(""))));
    };
    check(cryPkeyPrivateStore(key), "privateKeyInfo", cryPkeyPrivateTryRestore);
    check(cryX509CertificateStore(generate(1)), "der", cryX509CertificateTryRestore);

    for (const char* text : {"0 text", "0 { der AAAA }"}) {
        EXPECT_FALSE(Ref(cryX509CertificatesRestore(test::store(text)))) << text;
    }
}

TEST(Pem, RefusesMalformedText) {
    const std::string block = "-----BEGIN A-----\nAAAA\n-----END A-----\n";
    ASSERT_TRUE(pemOf(block));
    EXPECT_EQ(ERR_peek_error(), 0u) << "an error left for the next OpenSSL call on this thread";
    EXPECT_FALSE(Ref(cryX509CertificateTryCreateFromPem(pemOf(block))));
    EXPECT_FALSE(Ref(cryPkeyPublicTryCreateFromPem(pemOf(block))));
    for (const std::string& text : {std::string(), std::string("text\n"), block + "-----BEGIN B-----\nAAAA\n",
                                    block + "-----BEGIN B-----\nAAAA\n-----END C-----\n"}) {
        EXPECT_FALSE(pemOf(text)) << text;
    }
}

TEST(SignVerifier, AcceptsExactlyWhatWasSigned) {
    const std::string keyText = shell("openssl genrsa -out signer.key 2048; openssl pkey -in signer.key -pubout");
    Ref lines = pbVectorCreate();
    std::istringstream reader(keyText);
    for (std::string line; std::getline(reader, line);) {
        pbVectorAppendString(lines.slot(), pb::string(line));
    }
    const Ref key = cryPkeyPublicTryCreateFromPem(Ref(cryPemTryDecodeFromStringVector(lines)));
    ASSERT_TRUE(key);

    const auto sign = [](const std::string& digest) {
        return shell("printf 'two pieces' | openssl dgst -sign signer.key -" + digest);
    };
    const auto verifies = [&](const std::string& signature, std::initializer_list<std::string_view> pieces) {
        const Ref verifier = crySignVerifierTryCreate(CRY_DIGEST_SHA256, key, pb::buffer(signature));
        for (const std::string_view piece : pieces) {
            crySignVerifierUpdate(verifier, pb::buffer(piece));
        }
        return crySignVerifierFinal(verifier);
    };
    const std::string signature = sign("sha256");
    EXPECT_TRUE(verifies(signature, {"two ", "", "pieces"}));
    EXPECT_FALSE(verifies(signature, {"two "}));
    EXPECT_FALSE(verifies(signature, {"two pieces", "!"}));
    for (const std::string& wrong : {sign("sha1"), signature.substr(1), signature + '\0', std::string()}) {
        EXPECT_FALSE(verifies(wrong, {"two pieces"})) << wrong.size() << " bytes";
    }
}

TEST(Uuid, IsRandomAndOfVersion4) {
    const Ref uuid = cryUuidCreate();
    const std::string text = pb::utf8(Ref(cryUuidToString(uuid)));
    EXPECT_EQ(
        test::outputOf({"python3", "-c", "import sys, uuid; u = uuid.UUID(sys.argv[1]); print(u, u.version)", text}),
        text + " 4\n");
    EXPECT_FALSE(cryUuidEquals(uuid, Ref(cryUuidCreate())));
}

}  // namespace
