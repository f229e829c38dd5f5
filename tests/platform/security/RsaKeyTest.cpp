#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/security/CryptoError.h"
#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

using platform::Data;
using platform::security::CryptoError;
using platform::security::DigestAlgorithm;
using platform::security::RsaPrivateKey;
using platform::security::RsaPublicKey;
using security_test::bytes;

struct CertificateFiles {
    Data der;
    std::string pem;
};

// A self-signed certificate for `key`, made the way the test gateway makes its own.
CertificateFiles selfSignedCertificate(const RsaPrivateKey& key) {
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.native());
    if (X509_sign(cert.get(), key.native(), EVP_sha256()) <= 0) throw std::runtime_error("X509_sign");

    CertificateFiles files;
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert.get(), &der);
    files.der.assign(der, der + length);
    OPENSSL_free(der);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), cert.get());
    char* text = nullptr;
    const long textLength = BIO_get_mem_data(bio.get(), &text);
    files.pem.assign(text, static_cast<std::size_t>(textLength));
    return files;
}

class RsaKeyTest : public ::testing::Test {
protected:
    // Key generation is slow: one pair for the whole suite.
    static void SetUpTestSuite() { key_ = std::make_unique<RsaPrivateKey>(RsaPrivateKey::generate(2048)); }
    static void TearDownTestSuite() { key_.reset(); }
    static const RsaPrivateKey& key() { return *key_; }

private:
    static inline std::unique_ptr<RsaPrivateKey> key_;
};

TEST_F(RsaKeyTest, EncryptsWithEveryFormOfThePublicKeyAndDecrypts) {
    const CertificateFiles certificate = selfSignedCertificate(key());
    const RsaPublicKey fromKey = key().publicKey();
    const RsaPublicKey forms[] = {
        fromKey,
        RsaPublicKey::fromPem(fromKey.toPem()),
        RsaPublicKey::fromDer(fromKey.toDer()),
        RsaPublicKey::fromCertificate(certificate.der),
        RsaPublicKey::fromCertificate(bytes(certificate.pem)),
    };
    const Data token = security_test::unhex("00ff10203040506070809a0b0c0d0e0f1011121314151617");
    for (const auto& publicKey : forms) {
        EXPECT_EQ(publicKey.size(), 256u);
        EXPECT_EQ(publicKey.toDer(), fromKey.toDer());
        const Data cipher = publicKey.encryptPkcs1(token);
        EXPECT_EQ(cipher.size(), 256u);
        EXPECT_EQ(key().decryptPkcs1(cipher), token);
    }
    EXPECT_NE(fromKey.encryptPkcs1(token), fromKey.encryptPkcs1(token)) << "PKCS#1 v1.5 padding is random";
}

TEST_F(RsaKeyTest, EncryptionRespectsThePaddingLimit) {
    const RsaPublicKey publicKey = key().publicKey();
    EXPECT_NO_THROW(publicKey.encryptPkcs1(Data(256 - 11, 7)));
    EXPECT_THROW(publicKey.encryptPkcs1(Data(256 - 10, 7)), CryptoError);
}

TEST_F(RsaKeyTest, SignaturesVerifyOnlyForTheirMessageDigestAndKey) {
    const Data message = bytes("frame body");
    const RsaPublicKey publicKey = key().publicKey();
    const RsaPublicKey otherKey = RsaPrivateKey::generate(1024).publicKey();
    for (DigestAlgorithm digest : {DigestAlgorithm::SHA1, DigestAlgorithm::SHA256, DigestAlgorithm::MD5}) {
        const Data signature = key().sign(digest, message);
        EXPECT_TRUE(publicKey.verify(digest, message, signature));
        EXPECT_FALSE(publicKey.verify(digest, bytes("frame bodY"), signature));
        Data flipped = signature;
        flipped[100] ^= 0x40;
        EXPECT_FALSE(publicKey.verify(digest, message, flipped));
        EXPECT_FALSE(publicKey.verify(digest, message, Data(signature.begin(), signature.end() - 1)));
        EXPECT_FALSE(otherKey.verify(digest, message, signature));
    }
    EXPECT_FALSE(publicKey.verify(DigestAlgorithm::SHA256, message, key().sign(DigestAlgorithm::SHA1, message)));
}

TEST_F(RsaKeyTest, PrivateKeyPemRoundTrips) {
    const std::string pem = key().toPem();
    EXPECT_EQ(pem.rfind("-----BEGIN PRIVATE KEY-----", 0), 0u);
    const RsaPrivateKey reread = RsaPrivateKey::fromPem(pem);
    EXPECT_EQ(reread.publicKey().toDer(), key().publicKey().toDer());
    EXPECT_EQ(reread.decryptPkcs1(key().publicKey().encryptPkcs1(bytes("x"))), bytes("x"));
}

TEST(RsaKey, MalformedInputThrowsWithOpenSslsReason) {
    const std::string truncatedPem = "-----BEGIN PUBLIC KEY-----\nMIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA\n"
                                     "-----END PUBLIC KEY-----\n";
    EXPECT_THROW(RsaPublicKey::fromPem(truncatedPem), CryptoError);
    EXPECT_THROW(RsaPublicKey::fromPem(""), CryptoError);
    EXPECT_THROW(RsaPublicKey::fromDer(bytes("not a key")), CryptoError);
    EXPECT_THROW(RsaPublicKey::fromCertificate(bytes("not a certificate")), CryptoError);
    EXPECT_THROW(RsaPrivateKey::fromPem("-----BEGIN PRIVATE KEY-----\n-----END PRIVATE KEY-----\n"), CryptoError);
    try {
        RsaPublicKey::fromCertificate(bytes("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"));
        FAIL() << "no exception";
    } catch (const CryptoError& error) {
        EXPECT_NE(std::string(error.what()).find("certificate"), std::string::npos) << error.what();
    }
    // Nothing of these failures lingers for the next caller.
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST(RsaKey, RejectsKeysThatAreNotRsa) {
    std::shared_ptr<EVP_PKEY> ec(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    ASSERT_TRUE(ec);
    EXPECT_THROW(RsaPublicKey{ec}, CryptoError);
    EXPECT_THROW(RsaPrivateKey{ec}, CryptoError);
}

}  // namespace
