#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"
#include "src/foundation/kxcpplib/DataSecKey.h"
#include "src/foundation/kxcpplib/DataSecKeyException.h"

namespace {

// A self-signed DER certificate over `key`, as the notification service's certificate would be.
std::vector<std::uint8_t> dataSecKeyTestCertificate(const platform::security::RsaPrivateKey& key) {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("notify"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key.native());
    X509_sign(cert, key.native(), EVP_sha256());
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert, &der);
    std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    X509_free(cert);
    return bytes;
}

class DataSecKeyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        privateKey_ = new platform::security::RsaPrivateKey(platform::security::RsaPrivateKey::generate(1024));
    }
    static void TearDownTestSuite() {
        delete privateKey_;
        privateKey_ = nullptr;
    }
    static const platform::security::RsaPrivateKey& privateKey() { return *privateKey_; }

    static std::string failure(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const DataSecKeyException& e) {
            EXPECT_STREQ(e.name(), "NSDataSecKeyException");
            return e.reason();
        }
        return "no exception";
    }

private:
    static inline platform::security::RsaPrivateKey* privateKey_ = nullptr;
};

}  // namespace

TEST_F(DataSecKeyTest, PublicKeyOfADerCertificate) {
    const auto key = DataSecKey::createPublicKeyFromPem(dataSecKeyTestCertificate(privateKey()));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 128u);
    EXPECT_EQ(key->toDer(), privateKey().publicKey().toDer());

    EXPECT_FALSE(DataSecKey::createPublicKeyFromPem({0x30, 0x03, 0x02, 0x01, 0x01}).has_value());
    EXPECT_FALSE(DataSecKey::createPublicKeyFromPem({}).has_value());
}

TEST_F(DataSecKeyTest, Pkcs1EncryptionUpToElevenBytesBelowTheBlock) {
    const auto key = privateKey().publicKey();
    const std::vector<std::uint8_t> plain(117, 0x5a);
    for (std::uint32_t padding : {1u, 0x8000u, 0x8001u, 0x8002u}) {
        const auto cipher = DataSecKey::encryptWithPublicKey(plain, key, padding);
        ASSERT_TRUE(cipher.has_value()) << padding;
        EXPECT_EQ(cipher->size(), 128u);
        EXPECT_EQ(DataSecKey::decryptWithPrivateKey(*cipher, privateKey(), padding), plain);
    }
}

TEST_F(DataSecKeyTest, InvalidInputRaisesTheKeyException) {
    const auto key = privateKey().publicKey();
    EXPECT_EQ(failure([&] { DataSecKey::encryptWithPublicKey(std::vector<std::uint8_t>(118), key, 1); }),
              "plain text length must be 11 bytes smaller then block size when padding is pkcs11");
    EXPECT_EQ(failure([&] { DataSecKey::encryptWithPublicKey(std::vector<std::uint8_t>(10), key, 2); }),
              "unknown padding format");
    EXPECT_EQ(failure([&] { DataSecKey::encryptWithPublicKey(std::vector<std::uint8_t>(127), key, 0); }),
              "plain text length must match block size when padding is none");
    EXPECT_EQ(failure([&] { DataSecKey::decryptWithPrivateKey(std::vector<std::uint8_t>(127), privateKey(), 1); }),
              "cipher text length must match block size");
}

TEST_F(DataSecKeyTest, PlatformFailuresAnswerNothing) {
    const auto key = privateKey().publicKey();
    // A block-sized plain text with padding none passes the check; unpadded RSA is refused.
    EXPECT_FALSE(DataSecKey::encryptWithPublicKey(std::vector<std::uint8_t>(128, 1), key, 0).has_value());
    // Another key's cipher text never gives the plain text back (OpenSSL may answer random bytes
    // rather than fail, to resist padding oracles).
    const auto other = platform::security::RsaPrivateKey::generate(1024);
    const auto cipher = DataSecKey::encryptWithPublicKey({1, 2, 3}, key, 1);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_NE(DataSecKey::decryptWithPrivateKey(*cipher, other, 1), std::optional<std::vector<std::uint8_t>>({1, 2, 3}));
    // A block of all ones is larger than any modulus of its size: the private operation itself
    // fails, and that failure answers nothing.
    EXPECT_FALSE(DataSecKey::decryptWithPrivateKey(std::vector<std::uint8_t>(128, 0xFF), privateKey(), 1).has_value());
}
