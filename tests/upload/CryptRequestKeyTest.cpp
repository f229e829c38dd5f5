/*
 * Checks the making of RSA key pairs and the signing of certificate requests. The key tests listen
 * to the log to see how far a generation got, and read the finished keys through OpenSSL. The
 * request tests start from subjectRequest, which sets a name and a public key but does not sign,
 * so each test decides what happens before and after the signature. Shared test keys are used
 * there, which spares a slow generation for each request.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

#include "src/foundation/logging/KXConsole.h"

#include "src/upload/cryptwrapper/CryptException.h"
#include "src/upload/cryptwrapper/RSAFactory.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPrivateKey.h"
#include "src/upload/cryptwrapper/RSAPublicKey.h"
#include "src/upload/cryptwrapper/X509CertificateSigningRequest.h"
#include "src/upload/cryptwrapper/X509Extension.h"
#include "src/upload/cryptwrapper/X509ExtensionCollection.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"
#include "src/upload/cryptwrapper/X509Exception.h"
#include "tests/upload/CryptTestSupport.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;
using cw::X509::Factory;

// Returns an unsigned request. Its public key belongs to the shared pair, so it has to be signed
// with that pair's private key for verify to succeed.
std::shared_ptr<cw::X509::X509CertificateSigningRequest> subjectRequest(const std::string& commonName) {
    auto request = Factory::createX509CertificateSigningRequest();
    auto name = Factory::createX509Name(true);
    name->addCommonNameEntry(commonName);
    request->setSubjectName(*name);
    request->setRSAPublicKey(*upload_test::sharedKeyPair()->getRSAPublicKey());
    return request;
}

// Gives every extension the same identifier but a numbered value, v0, v1 and so on, so that a
// lookup shows which of them it picked. The collection is filled first and handed over in one
// call.
void addExtensions(cw::X509::X509CertificateSigningRequest& request, int count, const std::string& oid) {
    auto collection = Factory::createX509ExtensionCollection(true);
    for (int i = 0; i < count; ++i)
        collection->addExtension(*Factory::createX509Extension(cw::OIDString{oid}, "v" + std::to_string(i), false, false));
    request.setExtensions(*collection);
}

// The generation's progress lines, in the order they are logged, while it lives.
struct GenerationLines {
    GenerationLines() {
        // The console is reset first so that settings left by an earlier test do not mix with this
        // one. The level is then lowered to DEBUG so that the progress lines are let through to
        // the tap.
        kxConsole_resetForTesting();
        platform::Value level = platform::Value::dictionary();
        level["stdoutLevel"] = "DEBUG";
        level["logfileLevel"] = "NONE";
        kxConsole_overrideConfig(platform::Value::dictionary({{"WIDEBAND", level}}));
        // The tap keeps a pointer to this object, so the object must not be copied or moved while
        // it is installed. The destructor resets the console while lines still exists, as members
        // are destroyed only after its body.
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            if (text.find("RSAKeyPairOpenSSL") != std::string::npos) lines.push_back(text);
        });
    }
    ~GenerationLines() { kxConsole_resetForTesting(); }
    std::vector<std::string> lines;
};

// Compares only the endings, since a log line can carry text in front of the message. The counts
// must agree too, so an extra or missing line fails.
bool linesAre(const std::vector<std::string>& lines, const std::vector<std::string>& endings) {
    if (lines.size() != endings.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].ends_with(endings[i])) return false;
    return true;
}

// A generation that succeeds logs these three in this order; one that fails inside the library
// stops after the second.
const std::string kInit = "RSAKeyPairOpenSSL::init() before RSA_new";
const std::string kBefore = "RSAKeyPairOpenSSL: before RSA_generate_key_ex";
const std::string kAfter = "RSAKeyPairOpenSSL: after RSA_generate_key_ex";

TEST(CryptKeyPair, IsRsa2048WithTheStandardExponentAndKeysOutliveThePair) {
    GenerationLines generation;
    std::weak_ptr<cw::RSA::RSAKeyPair> weakPair;
    std::shared_ptr<cw::RSA::RSAPrivateKey> privateKey;
    std::shared_ptr<cw::RSA::RSAPublicKey> publicKey;
    {
        // The inner block drops the pair while the two keys live on, so what is read from them
        // below cannot depend on the pair object.
        const auto pair = cw::RSA::Factory::createRSAKeyPair(2048);
        weakPair = pair;
        privateKey = pair->getRSAPrivateKey();
        EXPECT_NE(pair->getRSAPrivateKey(), privateKey) << "a new key object on every call";
        publicKey = pair->getRSAPublicKey();
    }
    // Confirms that the pair is really gone; if a key kept it alive, the rest of the test would
    // prove nothing.
    ASSERT_TRUE(weakPair.expired());
    EXPECT_TRUE(linesAre(generation.lines, {kInit, kBefore, kAfter})) << testing::PrintToString(generation.lines);

    EVP_PKEY* key = std::static_pointer_cast<cw::RSA::OpenSSL::RSAPublicKeyOpenSSL>(publicKey)->getEVP_PKEY();
    EXPECT_EQ(EVP_PKEY_get_bits(key), 2048);
    // Starting from null makes the call allocate the number, so the test owns it and frees it.
    BIGNUM* exponent = nullptr;
    ASSERT_EQ(EVP_PKEY_get_bn_param(key, "e", &exponent), 1);
    EXPECT_EQ(BN_get_word(exponent), 65537u);
    BN_free(exponent);
    EVP_PKEY* secret = std::static_pointer_cast<cw::RSA::OpenSSL::RSAPrivateKeyOpenSSL>(privateKey)->getEVP_PKEY();
    // EVP_PKEY_eq compares the public parts, which a private key holds as well, so 1 means that
    // the two belong together.
    EXPECT_EQ(EVP_PKEY_eq(secret, key), 1) << "both keys are the pair's";
}

TEST(CryptKeyPair, RefusedGenerationAndNullHandlesThrow) {
    for (int bits : {0, 256}) {  // the library makes no key this small
        SCOPED_TRACE(bits);
        // Made anew in each pass so that the lines of one size are not counted for the next.
        GenerationLines generation;
        std::string message;
        try {
            cw::RSA::Factory::createRSAKeyPair(bits);
        } catch (const cw::X509::X509Exception& error) {
            message = error.what();
        }
        EXPECT_TRUE(message.starts_with("Crypt: X509: Error generating new RSA key")) << message;
        // The third line is missing because the exception leaves the generation before it can be
        // logged.
        EXPECT_TRUE(linesAre(generation.lines, {kInit, kBefore})) << testing::PrintToString(generation.lines);
    }
    // Returns an empty string if nothing is thrown, so a constructor that accepted null would fail
    // the comparison.
    const auto nullMessage = [](auto make) {
        try {
            make();
        } catch (const cw::CryptException& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(nullMessage([] { cw::RSA::OpenSSL::RSAPublicKeyOpenSSL key(nullptr); }), "Crypt: Attempt to initialize with null pointer");
    EXPECT_EQ(nullMessage([] { cw::RSA::OpenSSL::RSAPrivateKeyOpenSSL key(nullptr); }), "Crypt: Attempt to initialize with null pointer");
}

TEST(CryptKeyPair, AGenerationNoLongerWantedStopsWithoutAPair) {
    // wantedFor: how many asks answer true before the answers turn false (-1: never).
    struct Case {
        int wantedFor;
        bool made;
    };
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{3, false}}) {
        SCOPED_TRACE(c.wantedFor);
        int asks = 0;
        // The count rises only when a limit is set. With a limit of 3, the asks numbered 0, 1 and
        // 2 answer true and the fourth answers false, leaving the count at 4. With -1 the first
        // half of the condition is enough and the count stays at 0.
        const auto wanted = [&] { return c.wantedFor < 0 || asks++ < c.wantedFor; };
        std::shared_ptr<cw::RSA::RSAKeyPair> pair;
        bool threw = false;
        try {
            pair = cw::RSA::Factory::createRSAKeyPair(2048, wanted);
        } catch (const cw::CryptException&) {
            threw = true;
        }
        EXPECT_EQ(pair != nullptr, c.made);
        EXPECT_EQ(threw, !c.made);
        if (c.wantedFor >= 0) {
            // A count above the limit proves that the generator received a false answer, so the
            // exception has a cause other than a failure before the first ask.
            EXPECT_GT(asks, c.wantedFor) << "asked after its answers turned false";
        }
        // A callback that keeps answering true must not change the result: the key still has its
        // full size.
        if (pair) {
            const auto publicKey = pair->getRSAPublicKey();
            EXPECT_EQ(EVP_PKEY_get_bits(std::static_pointer_cast<cw::RSA::OpenSSL::RSAPublicKeyOpenSSL>(publicKey)->getEVP_PKEY()),
                      2048);
        }
    }
}

TEST(CryptSigningRequest, SignsVerifiesAndWritesPem) {
    auto request = subjectRequest("12345");
    // The signature covers the subject and the key, so both have to be set before this call.
    request->sign(*upload_test::sharedKeyPair()->getRSAPrivateKey(), cw::HashAlgorithm::SHA256);
    request->verify();
    std::string pem;
    request->emitPEMOutput(pem);
    EXPECT_EQ(pem.rfind("-----BEGIN CERTIFICATE REQUEST-----\n", 0), 0u);
    EXPECT_EQ(pem.back(), '\n');
    int position = -1;
    EXPECT_EQ(request->getSubjectName()->getCommonNameEntry(position), "12345");

    auto changed = Factory::createX509Name(true);
    changed->addCommonNameEntry("54321");
    // Replaces the subject but leaves the old signature in place, which then no longer matches the
    // content.
    request->setSubjectName(*changed);
    try {
        request->verify();
        FAIL() << "a change after signing must break the signature";
    } catch (const cw::CryptException& error) {
        EXPECT_NE(std::string(error.what()).find("Error verifying certificate signing request - self-signature invalid"),
                  std::string::npos);
    }
}

TEST(CryptSigningRequest, RefusesAnUnsupportedHashAndStaysUnsigned) {
    auto request = subjectRequest("1");
    // The cast makes a hash value that the wrapper does not support. The refusal must leave no
    // signature behind, so the verify below has to fail as well.
    EXPECT_THROW(request->sign(*upload_test::sharedKeyPair()->getRSAPrivateKey(), static_cast<cw::HashAlgorithm>(7)),
                 cw::X509::X509Exception);
    EXPECT_THROW(request->verify(), cw::CryptException);
}

TEST(CryptSigningRequest, FindsExtensionsByIdentifierWithinTheSanityLimit) {
    const std::string oid = "1.3.6.1.4.1.32473.666.30";
    struct Case {
        // The limit is 100: that many are searched and 101 are refused, even though the first
        // would have matched. Where several share the identifier the first one wins, hence "v0".
        int extensions;
        bool throws;
        std::string value;
    } cases[] = {{0, false, ""}, {2, false, "v0"}, {100, false, "v0"}, {101, true, ""}};
    for (const auto& c : cases) {
        auto request = subjectRequest("7");
        // With a count of 0 nothing is set, so the lookup runs on a request that was never given
        // extensions and returns an empty string.
        if (c.extensions) addExtensions(*request, c.extensions, oid);
        if (c.throws) {
            try {
                request->getExtensionByOID(cw::OIDString{oid});
                // Records the failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << c.extensions;
            } catch (const cw::X509::X509Exception& error) {
                EXPECT_STREQ(error.what(), "Crypt: X509: Number of extensions exceeds max sanity value");
            }
        } else {
            EXPECT_EQ(request->getExtensionByOID(cw::OIDString{oid}), c.value) << c.extensions;
        }
    }
}

}  // namespace
