/*
 * Runs the certificate exchange between the upload client and a test gateway. After a login the
 * client sends a certificate request, the gateway answers with a chain or a refusal, and the
 * client parses the reply and signs a small file under the chain. The same key pair goes into the
 * request and the signing, which is what ties the issued certificate to the signer. Further tests
 * cover requests that do not fit the session, scripted faulty replies, and the limit on the number
 * of certificates in a reply.
 */
#include <gtest/gtest.h>

#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/TarvoWidebandTransportCertRequest.h"
#include "src/upload/TarvoWidebandTransportCertResponse.h"
#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "src/upload/authentication/AppIdMicrosession.h"
#include "src/upload/authentication/BigFileUploadMicrosession.h"
#include "src/upload/cryptwrapper/CMSSignedData.h"
#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/CryptException.h"
#include "src/upload/cryptwrapper/X509Certificate.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "tests/upload/CryptTestSupport.h"
#include "tests/upload/UploadGatewayTestSupport.h"

namespace {

namespace ms = KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber;
namespace cw = KestrolanLP::security::cryptwrapper;
using testgateway::CertificateService;

class CertificateServiceTest : public upload_test::CertificateScenario {
protected:
    // Shared by the requests and by signUnder: a chain issued for one key cannot be used to sign
    // with another, as the AnotherKey case shows.
    std::shared_ptr<TarvoWidebandTransportRSAKeyPair> pair = TarvoWidebandTransportRSAKeyPair::create(upload_test::sharedKeyPair());

    // Without an argument the request names the session's own device. Together with 4242 and 306
    // this is the combination the gateway accepts, and the refusal test departs from it.
    std::shared_ptr<TarvoWidebandTransportCertRequest> uploadRequest(std::string deviceId = {}) {
        return TarvoWidebandTransportCertRequest::uploadRequestWithUUID(
            4242, deviceId.empty() ? transport_->deviceId() : deviceId, 306, pair);
    }
    // Signs a small file under the chain; the crypt wrapper's text on failure.
    std::string signUnder(const std::shared_ptr<TarvoWidebandTransportCertChain>& chain) {
        const std::string path = (dir_.path() / "body").string();
        upload_test::writeFile(path, "MIME-Version: 1.0\r\n\r\n{}");
        try {
            auto envelope = ms::BigFileUploadMicrosession::BigFileUploadMicrosession().produceCMSForContent(
                pair->keyPair(), chain->certificateChain(), cw::FilePathString{path});
            // Verification runs inside the try block, so a chain that signs but does not verify is
            // also reported as text.
            envelope->verify();
            // An empty string stands for success, so callers compare the result with "".
            return {};
        } catch (const cw::CryptException& error) {
            // Other exception types are not caught here and would fail the test directly.
            return error.what();
        }
    }
};

TEST_F(CertificateServiceTest, IssuesAChainTheClientVerifiesAndSignsUnder) {
    ASSERT_TRUE(login());
    const auto request = uploadRequest();
    const auto body = request->requestData();
    const std::string text(body.begin(), body.end());
    // A JSON string carries a line feed as the two characters backslash and n. The body therefore
    // has no real line feed, and the next check looks for the escaped form.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "line feeds of the PEM travel escaped";
    EXPECT_NE(text.find("-----BEGIN CERTIFICATE REQUEST-----\\n"), std::string::npos);

    const auto answer = ask(body);
    ASSERT_TRUE(answer.replied) << answer.errorCode;
    const auto response = TarvoWidebandTransportCertResponse::initWithResponseData(answer.payload);
    ASSERT_TRUE(response);
    const auto chain = response->certificateChain()->certificateChain();
    const auto [begin, end] = chain->getBeginEnd();
    ASSERT_EQ(end - begin, 2);
    const auto leaf = chain->getPrimaryCert();
    int position = -1;
    EXPECT_EQ(leaf->getSubjectName()->getCommonNameEntry(position), "4242");
    EXPECT_EQ(leaf->getExtensionByOID(cw::OIDString{authority_->oids().microsessionName}),
              "MobileSubscriber::BigFileUploadMicrosession");
    // Taken as a difference, so the check does not depend on the current time.
    EXPECT_EQ(leaf->getValidityNotAfter() - leaf->getValidityNotBefore(), 600);
    // The serial number links the certificate the client received with the gateway's own record of
    // issuing it.
    const auto record = authority_->issued(leaf->getSerialNumber().value);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->applicationId, "306");
    EXPECT_EQ(record->deviceId, transport_->deviceId());
    EXPECT_EQ(signUnder(response->certificateChain()), "");

    // Every request gets a certificate of its own.
    const auto again = TarvoWidebandTransportCertResponse::initWithResponseData(ask(uploadRequest()->requestData()).payload);
    ASSERT_TRUE(again);
    EXPECT_NE(again->certificateChain()->certificateChain()->getPrimaryCert()->getSerialNumber(), leaf->getSerialNumber());
}

TEST_F(CertificateServiceTest, RefusesRequestsThatDoNotMatchTheSession) {
    ASSERT_TRUE(login());
    struct Case {
        std::vector<std::uint8_t> body;
        std::string reply;
    };
    // The outer JSON is well formed and has the expected member, but its content is no certificate
    // request. That gives 400, whereas the readable but unsuitable requests give 403.
    const std::string garbage = R"({"CertificateRequestMessageFullChain":{"certificateRequestContents":"nope"}})";
    // The first three bodies differ from the accepted values in one point each: the device, then
    // 4243 in place of 4242, then 9999 in place of 306. This way a reply can be traced to a single
    // check.
    const Case cases[] = {
        {uploadRequest("IPHON_X-SOMEONE-ELSE")->requestData(), "403|device does not match the session"},
        {TarvoWidebandTransportCertRequest::requestWithUUID(4243, transport_->deviceId(), 306, pair)->requestData(),
         "403|subject does not name the session"},
        {TarvoWidebandTransportCertRequest::requestWithUUID(4242, transport_->deviceId(), 9999, pair)->requestData(),
         "403|application id not allowed"},
        {std::vector<std::uint8_t>(garbage.begin(), garbage.end()), "400|unreadable certificate request"},
    };
    for (const auto& c : cases) {
        const auto answer = ask(c.body);
        EXPECT_FALSE(answer.replied);
        // All refusals share this error code; the status and the reason are in the payload.
        EXPECT_EQ(answer.errorCode, 3);
        EXPECT_EQ(transport_test::textOf(answer.payload), c.reply);
    }
    // Checked after the loop, so it covers all the refused requests together.
    EXPECT_EQ(authority_->issuedCount(), 0u);
}

TEST_F(CertificateServiceTest, ScriptedRepliesGiveNoChainOrAChainThatCannotSign) {
    ASSERT_TRUE(login());
    // The chain flag tells whether the client gets a response object at all, and signing holds
    // part of the expected failure text. An empty array still parses into a chain, and the lack of
    // a primary certificate shows up at signing. NoChain and Garbage yield no response, so their
    // signing text is not used.
    struct Case {
        CertificateService::Fault fault;
        bool chain;
        std::string signing;  // part of the failure text; empty: signing works
    } cases[] = {
        {CertificateService::Fault::NoChain, false, ""},
        {CertificateService::Fault::Garbage, false, ""},
        {CertificateService::Fault::EmptyArray, true, "no primary cert"},
        {CertificateService::Fault::UnknownCa, true, "Error verifying certificate chain"},
        {CertificateService::Fault::Expired, true, "certificate has expired"},
        {CertificateService::Fault::AnotherKey, true, "Error creating CMS"},
        {CertificateService::Fault::NotYetValid, true, ""},
    };
    for (const auto& c : cases) {
        // Set before asking, because it shapes the next reply. The login above took place without
        // a fault.
        service_->setFault(c.fault);
        const auto answer = ask(uploadRequest()->requestData());
        ASSERT_TRUE(answer.replied);
        const auto response = TarvoWidebandTransportCertResponse::initWithResponseData(answer.payload);
        // The enumerator is cast to a number so that it can be printed when the check fails.
        ASSERT_EQ(static_cast<bool>(response), c.chain) << static_cast<int>(c.fault);
        if (!response) continue;
        const std::string failure = signUnder(response->certificateChain());
        // Success needs a branch of its own: searching for an empty string finds it at position 0
        // of any text, so the other check would pass whatever the failure was.
        if (c.signing.empty())
            EXPECT_EQ(failure, "") << static_cast<int>(c.fault);
        else
            EXPECT_NE(failure.find(c.signing), std::string::npos) << static_cast<int>(c.fault) << ": " << failure;
    }
}

TEST(CertificateResponse, ReadsAtMostTenCertificatesInTheirOrder) {
    const auto authority = testgateway::MicrosessionAuthority::create();
    const auto roots = authority->trustedRootPems();
    // Builds a reply with the given number of certificates by cycling through three roots: ten
    // entries use the indices 0, 1, 2 and so on, ending with 0 again. The list is a reference into
    // reply, so filling it changes the text written below.
    auto replyOf = [&](std::size_t count) {
        Json::Value reply(Json::objectValue);
        Json::Value& list = reply["CertificateResponseMessageFullChain"]["certificates"];
        list = Json::Value(Json::arrayValue);
        for (std::size_t i = 0; i < count; ++i) list.append(Json::Value(Json::objectValue))["certificateContents"] = roots[i % 3];
        const std::string text = Json::writeString(Json::StreamWriterBuilder(), reply);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    const auto three = TarvoWidebandTransportCertResponse::initWithResponseData(replyOf(3));
    ASSERT_TRUE(three);
    // The first certificate in the reply is the primary one, which shows that the order is kept.
    EXPECT_EQ(upload_test::pemOf(*three->certificateChain()->certificateChain()->getPrimaryCert()), roots[0]);
    EXPECT_TRUE(TarvoWidebandTransportCertResponse::initWithResponseData(replyOf(10)));
    // With eleven certificates there is no response at all; the list is not cut down to ten.
    EXPECT_FALSE(TarvoWidebandTransportCertResponse::initWithResponseData(replyOf(11)));
    const std::string noMember = R"({"CertificateResponseMessageFullChain": {}})";
    // A missing list gives no response, unlike the EmptyArray reply above, which still gives one.
    EXPECT_FALSE(TarvoWidebandTransportCertResponse::initWithResponseData({noMember.begin(), noMember.end()}));
}

}  // namespace
