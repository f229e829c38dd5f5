/*
 * Checks certificates on their own and then as parts of a chain. The single-certificate tests read
 * PEM text, set serial numbers and dates and read them back, and look up extensions. The chain
 * tests share a fixture whose root signs every leaf, so each failure can be traced to dates,
 * critical extensions or a missing link. Failures are compared as message text, where an empty
 * string means that nothing was thrown.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPublicKey.h"
#include "src/upload/cryptwrapper/X509Certificate.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/X509Exception.h"
#include "tests/upload/CryptTestSupport.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;
using cw::X509::Factory;
using upload_test::CertificateSpec;
using upload_test::makeCertificate;

// Gives the message of a wrapper exception, or an empty string when the action succeeds.
// Exceptions of other kinds pass through and fail the test.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const cw::CryptException& error) {
        return error.what();
    }
    return {};
}

TEST(CryptCertificate, ReadsPemWithinTheSanityLimit) {
    // Without an issuer the certificate is signed with its own key.
    const auto certificate = makeCertificate({}, upload_test::sharedKeyPair(), nullptr, nullptr);
    const std::string pem = upload_test::pemOf(*certificate);
    // Padding before the marker is skipped by the reader: exactly 20,000 characters parse.
    const std::string padded = std::string(20000 - pem.size() - 1, 'x') + "\n" + pem;
    // The newline counts too: (20000 - size - 1) + 1 + size is exactly 20,000.
    EXPECT_EQ(Factory::createX509Certificate(cw::PEMFormattedString{padded})->getSerialNumber(), certificate->getSerialNumber());
    // One more character makes 20,001, which is refused for its length although the PEM inside is
    // unchanged.
    EXPECT_EQ(failureOf([&] { Factory::createX509Certificate(cw::PEMFormattedString{"y" + padded}); }),
              "Crypt: X509: Cert string exceeds max sanity value");
    const auto other = makeCertificate({.commonName = "Other"}, upload_test::sharedKeyPair(), nullptr, nullptr);
    EXPECT_EQ(Factory::createX509Certificate(cw::PEMFormattedString{pem + upload_test::pemOf(*other)})->getSerialNumber(),
              certificate->getSerialNumber())
        << "the first of two";
    EXPECT_NE(failureOf([&] { Factory::createX509Certificate(cw::PEMFormattedString{"garbage"}); }).find("Error reading certificate"),
              std::string::npos);
}

TEST(CryptCertificate, SerialNumbersAndValidityRoundTrip) {
    auto certificate = makeCertificate({}, upload_test::sharedKeyPair(), nullptr, nullptr);
    // Eight random bytes each time: at most 16 digits, and never the same twice.
    std::string serials[2];
    for (auto& serial : serials) {
        certificate->generateAndAssignSerialNumber(64);
        serial = certificate->getSerialNumber().value;
        // Leading zero bytes are not printed, so a serial number can be shorter than 16 digits but
        // not longer.
        EXPECT_LE(serial.size(), 16u) << serial;
    }
    EXPECT_NE(serials[0], serials[1]);
    // Seven bits do not fill one byte, so no random byte is used and the serial number is zero.
    certificate->generateAndAssignSerialNumber(7);
    EXPECT_EQ(certificate->getSerialNumber().value, "0");
    certificate->setSerialNumber(cw::HexEncodedString{"01a2"});
    EXPECT_EQ(certificate->getSerialNumber().value, "01A2");
    // The last two values are the ends of the range that a two-digit ASN.1 year can express, 1950
    // through 2049. The negative one also shows that times before 1970 survive the round trip.
    for (const long seconds : {0L, 1700000000L, 2524607999L /* 2049-12-31 23:59:59 */, -631152000L /* 1950-01-01 */}) {
        certificate->setValidityNotBefore(seconds);
        certificate->setValidityNotAfter(seconds);
        EXPECT_EQ(certificate->getValidityNotBefore(), seconds);
        EXPECT_EQ(certificate->getValidityNotAfter(), seconds);
    }
}

TEST(CryptCertificate, VerifiesItsSignatureAndFindsPrivateExtensions) {
    const auto pair = upload_test::sharedKeyPair();
    const auto certificate = makeCertificate({.extensions = {{"1.3.6.1.4.1.32473.666.10", "name"}}}, pair, nullptr, nullptr);
    certificate->verifySelfSignature();
    EXPECT_EQ(certificate->getExtensionByOID(cw::OIDString{"1.3.6.1.4.1.32473.666.10"}), "name");
    // A missing extension gives an empty string instead of an exception, so a caller cannot tell
    // it from one with an empty value.
    EXPECT_EQ(certificate->getExtensionByOID(cw::OIDString{"1.3.6.1.4.1.32473.666.30"}), "");
    EXPECT_NE(failureOf([&] { certificate->verify(*upload_test::otherKeyPair()->getRSAPublicKey()); })
                  .find("Error verifying certificate - signature invalid"),
              std::string::npos);
}

class CryptChain : public ::testing::Test {
protected:
    // Read once per test, so all the offsets in a test count from the same moment.
    const long now = static_cast<long>(std::time(nullptr));
    std::shared_ptr<cw::X509::X509Certificate> root =
        makeCertificate({.commonName = "Root", .ca = true}, upload_test::otherKeyPair(), nullptr, nullptr);

    std::shared_ptr<cw::X509::X509Certificate> leaf(const CertificateSpec& spec) {
        // The root was made with otherKeyPair, so that same pair has to sign here, or the leaf
        // would not verify under the root.
        return makeCertificate(spec, upload_test::sharedKeyPair(), root, upload_test::otherKeyPair());
    }
    // Builds a new chain for each call with the fixture's root as its only trusted one, and
    // returns an empty string when the chain verifies.
    std::string verifyFailure(const std::shared_ptr<cw::X509::X509Certificate>& primary, bool acceptNotYetValid,
                              bool ignoreCritical = false) {
        auto chain = Factory::createX509CertificateChain(acceptNotYetValid);
        chain->setPrimaryCert(primary);
        chain->setTrustedRootCerts({root});
        return failureOf([&] { chain->verify(ignoreCritical); });
    }
};

TEST_F(CryptChain, AcceptsNotYetValidOnlyWhenAskedAndNeverExpired) {
    // Starts five minutes ahead, a margin wide enough that a slow run does not reach the start of
    // validity.
    const auto later = leaf({.notBefore = now + 300, .notAfter = now + 900});
    EXPECT_EQ(verifyFailure(later, true), "");
    EXPECT_NE(verifyFailure(later, false).find("Error verifying certificate chain: certificate is not yet valid"), std::string::npos);
    const auto expired = leaf({.notBefore = now - 900, .notAfter = now - 60});
    // The flag is set here as well: it excuses a start in the future, not an end in the past.
    EXPECT_NE(verifyFailure(expired, true).find("certificate has expired"), std::string::npos);
    // Signed by its own key and not by the root, so no path leads from it to a trusted
    // certificate.
    const auto stranger = makeCertificate({}, upload_test::sharedKeyPair(), nullptr, nullptr);
    EXPECT_NE(verifyFailure(stranger, true), "");
}

TEST_F(CryptChain, UnknownCriticalExtensionsFailUnlessIgnored) {
    // Certificate checking has to reject a critical extension it does not understand, unless the
    // caller asks for such extensions to be ignored.
    const auto critical = leaf({.criticalExtensions = {{"1.3.6.1.4.1.32473.666.99", "x"}}});
    EXPECT_NE(verifyFailure(critical, true, false), "");
    EXPECT_EQ(verifyFailure(critical, true, true), "");
}

TEST_F(CryptChain, NamesWhatIsMissingAndKeepsIntermediatesWhenThePrimaryIsReplaced) {
    auto chain = Factory::createX509CertificateChain(true);
    EXPECT_EQ(failureOf([&] { chain->getPrimaryCert(); }),
              "Crypt: X509: Attempting to call getPrimaryCert when no primary cert has been added");
    chain->setTrustedRootCerts({root});
    EXPECT_EQ(failureOf([&] { chain->verify(false); }), "Crypt: X509: Error verifying - no primary cert");
    auto empty = Factory::createX509CertificateChain(true);
    // Only the primary is set here, so verification gets past the first check and stops at the
    // missing roots.
    empty->setPrimaryCert(root);
    EXPECT_NE(failureOf([&] { empty->verify(false); }).find("no trusted root certs"), std::string::npos);

    const auto first = leaf({.commonName = "first"});
    const auto second = leaf({.commonName = "second"});
    // The first element becomes the primary and the rest become intermediates. Setting a new
    // primary afterwards replaces only that first element, so the range still holds two.
    chain->setPrimaryAndIntermediateCerts({first, root});
    chain->setPrimaryCert(second);
    const auto [begin, end] = chain->getBeginEnd();
    ASSERT_EQ(end - begin, 2);
    // These compare pointers, so the chain must hand back the very objects it was given.
    EXPECT_EQ(*begin, second);
    EXPECT_EQ(*(begin + 1), root);
}

}  // namespace
