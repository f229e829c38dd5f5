/*
 * Checks the building blocks of the crypto wrapper: exception texts, the choice of digest, the
 * registration of object identifiers and the conversion of big numbers. Each test calls its helper
 * directly and compares the result with OpenSSL's own constants or with fixed text. OpenSSL's
 * error queue and object table are shared state, which is why one test clears the queue first and
 * another needs an identifier that is not yet registered.
 */
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pemerr.h>

#include "src/upload/cryptwrapper/RSAException.h"
#include "src/upload/cryptwrapper/openssl/BigNumber.h"
#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/HashAlgorithmOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;
using cw::X509::OpenSSL::X509ExceptionOpenSSL;

TEST(CryptExceptions, TextsCarryEveryPrefixAndTheErrorQueue) {
    EXPECT_STREQ(cw::CryptException("m").what(), "Crypt: m");
    EXPECT_STREQ(cw::X509::X509Exception("m").what(), "Crypt: X509: m");
    EXPECT_STREQ(cw::RSA::RSAException("m").what(), "Crypt: RSA: m");

    // Errors left in the queue by earlier calls would be appended to the text. With an empty queue
    // the text ends right after the last colon and space.
    ERR_clear_error();
    EXPECT_STREQ(X509ExceptionOpenSSL("Error signing CSR").what(), "Crypt: X509: Error signing CSR: ");

    ERR_raise(ERR_LIB_PEM, PEM_R_NO_START_LINE);
    ERR_raise(ERR_LIB_EVP, EVP_R_BAD_DECRYPT);
    const std::string text = X509ExceptionOpenSSL("Two").what();
    EXPECT_EQ(text.rfind("Crypt: X509: Two: |", 0), 0u) << text;
    // Each queued error adds one bar, so the two raised above give two.
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 2) << text;
    EXPECT_EQ(ERR_peek_error(), 0u) << "building the exception empties the queue";
    // Every kind is caught as the base of the wrapper.
    EXPECT_THROW(throw X509ExceptionOpenSSL("x"), cw::CryptException);
}

TEST(CryptHashAlgorithm, MapsTheTwoValuesAndRefusesAnyOther) {
    using cw::X509::OpenSSL::produceOpenSSLHashAlgorithm;
    EXPECT_EQ(EVP_MD_get_type(produceOpenSSLHashAlgorithm(cw::HashAlgorithm::SHA1)), NID_sha1);
    EXPECT_EQ(EVP_MD_get_type(produceOpenSSLHashAlgorithm(cw::HashAlgorithm::SHA256)), NID_sha256);
    try {
        // The cast makes a value that is neither of the two named ones, to reach the refusal.
        produceOpenSSLHashAlgorithm(static_cast<cw::HashAlgorithm>(2));
        FAIL();
    } catch (const cw::X509::X509Exception& error) {
        EXPECT_STREQ(error.what(), "Crypt: X509: Unsupported HashAlgorithm");
    }
}

TEST(CryptGlobalResources, RegistersAPrivateIdentifierOnceAndKnowsStandardOnes) {
    using cw::X509::OpenSSL::GlobalResourceManagerOpenSSL;
    const cw::OIDString fresh{"1.3.6.1.4.1.32473.9.77.1"};
    const int first = GlobalResourceManagerOpenSSL::getExtensionNIDForOID(fresh);
    EXPECT_NE(first, NID_undef);
    // The second lookup has to find the entry made by the first, since registering an identifier
    // twice is an error in OpenSSL.
    EXPECT_EQ(GlobalResourceManagerOpenSSL::getExtensionNIDForOID(fresh), first);
    EXPECT_EQ(GlobalResourceManagerOpenSSL::getExtensionNIDForOID(cw::OIDString{"2.5.29.17"}), NID_subject_alt_name);
}

TEST(CryptBigNumber, ReadsBytesAndHexAsUnsignedBigEndian) {
    using cw::X509::OpenSSL::BigNumber;
    // Leading zero bytes vanish and digits come in pairs: 00 00 AB gives "AB", while 01 00 is 256
    // and gives "0100". No bytes at all mean zero, which is written as the single digit "0".
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string hex;
    } cases[] = {{{0x01, 0x00}, "0100"}, {{}, "0"}, {{0x00, 0x00, 0xAB}, "AB"}, {{0xFF, 0x01}, "FF01"}};
    for (const auto& c : cases) EXPECT_EQ(BigNumber(c.bytes).getHexEncoded().value, c.hex);
    // Lower-case digits are accepted on input, but the output is in upper case.
    EXPECT_EQ(BigNumber(cw::HexEncodedString{"01a2"}).getHexEncoded().value, "01A2");
    EXPECT_EQ(BigNumber(256ul).getHexEncoded().value, "0100");
    try {
        BigNumber(cw::HexEncodedString{"xyz"});
        FAIL();
    } catch (const X509ExceptionOpenSSL& error) {
        EXPECT_NE(std::string(error.what()).find("Could not convert hex encoded string to BIGNUM"), std::string::npos);
    }
}

}  // namespace
