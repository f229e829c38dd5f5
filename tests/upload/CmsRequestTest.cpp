/*
 * Signs upload requests with certificate chains issued by a test authority and checks the headers,
 * body and state that come out. The fixture makes one authority's roots the trusted ones, so
 * whether signing works depends on which authority issued the signer's chain. A request from make
 * is handed to a signer, and contentOf then opens the signed body again so that the document
 * inside can be compared. The last test needs no fixture: it checks only how a block of header
 * text is split into a map.
 */
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/TarvoWidebandTransportCMSRequest.h"
#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "src/upload/cryptwrapper/CryptException.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/support/TempDir.h"
#include "tests/upload/CryptTestSupport.h"

namespace {

class CmsRequest : public ::testing::Test {
protected:
    // The roots are written into the temporary directory and registered before a test body runs,
    // because signing verifies the signer's chain against them.
    void SetUp() override {
        platform::DeviceHome::use(dir.path() / "home");
        authority = testgateway::MicrosessionAuthority::create();
        TarvoWidebandSettings::setTrustedRootFiles(authority->writeTrustedRoots(dir.path().string()));
    }
    // The registered root files lie in this test's temporary directory, so the setting is reset
    // before that directory goes away with the fixture.
    void TearDown() override { TarvoWidebandSettings::resetForTesting(); }

    std::shared_ptr<TarvoWidebandTransportRequest> make(TarvoWidebandTransportRequestType type, const std::string& body) {
        return TarvoWidebandTransportRequest::initWithRequestType(type, 1, 306, platform::Data(body.begin(), body.end()),
                                                                  platform::Value(), nullptr, nullptr, nullptr);
    }
    // A signer under `issuer`: the trusted roots are those of `authority`, so another issuer's
    // chain fails its verification whenever it is used.
    static std::shared_ptr<TarvoWidebandTransportCMSRequest> signer(testgateway::MicrosessionAuthority& issuer,
                                                                    const std::string& name) {
        // The chain is issued for the same key pair that does the signing; OpenSSL refuses a
        // signer whose certificate and private key do not match.
        return TarvoWidebandTransportCMSRequest::initWithCertificateChain(
            upload_test::issueChain(issuer, upload_test::sharedKeyPair(), name, "306"),
            TarvoWidebandTransportRSAKeyPair::create(upload_test::sharedKeyPair()));
    }
    std::shared_ptr<TarvoWidebandTransportCMSRequest> signer(const std::string& name) { return signer(*authority, name); }
    // The content of the signed body (base64 of a DER envelope), as the server reads it.
    static std::string contentOf(const platform::Data& signedBody) {
        // The memory BIO only views signedBody and copies nothing, so the bytes must stay alive
        // until the envelope has been parsed.
        BIO* text = BIO_new_mem_buf(signedBody.data(), static_cast<int>(signedBody.size()));
        BIO* decoder = BIO_new(BIO_f_base64());
        // Reads from the decoder now pull the text through the Base64 filter. Freeing the whole
        // BIO chain from its head then releases both parts.
        BIO_push(decoder, text);
        CMS_ContentInfo* envelope = d2i_CMS_bio(decoder, nullptr);
        BIO_free_all(decoder);
        if (!envelope) return "<no envelope>";
        BIO* out = BIO_new(BIO_s_mem());
        // CMS_NOVERIFY skips only the check of the signer's certificate chain, so no root store is
        // needed here; the signature over the content is still checked. CMS_BINARY keeps line ends
        // as they are.
        const bool ok = CMS_verify(envelope, nullptr, nullptr, nullptr, out, CMS_NOVERIFY | CMS_BINARY) == 1;
        char* data = nullptr;
        const long length = BIO_get_mem_data(out, &data);
        // The data pointer leads into the buffer owned by out, so the content is copied before
        // that BIO is freed.
        std::string content = ok ? std::string(data, static_cast<std::size_t>(length)) : "<not verified>";
        BIO_free(out);
        CMS_ContentInfo_free(envelope);
        return content;
    }

    testing_support::TempDir dir;
    std::shared_ptr<testgateway::MicrosessionAuthority> authority;
};

TEST_F(CmsRequest, SignsTheMimeDocumentAndSplitsTheSmimeOutput) {
    struct Case {
        TarvoWidebandTransportRequestType type;
        const char* microsession;
        std::string contentType;
    } cases[] = {{TarvoWidebandTransportRequestTypeJSON, "MobileSubscriber::AppIdMicrosession", "application/json"},
                 {TarvoWidebandTransportRequestTypeUpload, "MobileSubscriber::BigFileUploadMicrosession", "application/octet-stream"}};
    const auto stranger = testgateway::MicrosessionAuthority::create();
    for (const auto& c : cases) {
        const auto request = make(c.type, "{}");
        signer(c.microsession)->encryptRequest(request);
        ASSERT_TRUE(request->isSigned());
        EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateReady);
        const auto headers = request->requestHeaders();
        EXPECT_EQ(headers.at("MIME-Version"), "1.0");
        EXPECT_EQ(headers.at("Content-Transfer-Encoding"), "base64");
        EXPECT_EQ(headers.at("Content-Type"), "application/pkcs7-mime; smime-type=signed-data; name=\"smime.p7m\"");
        // The signed content is a complete MIME document of its own, with CRLF line ends and a
        // blank line before the body "{}". Only its content type follows the request type.
        EXPECT_EQ(contentOf(*request->requestBody()), "MIME-Version: 1.0\r\nContent-Transfer-Encoding: binary\r\nContent-Type: " +
                                                          c.contentType + "\r\n\r\n{}");
        // Signing may use files in the work directory but has to leave none of them behind.
        EXPECT_EQ(platform::FileManager::contentsOfDirectory(TarvoWidebandTransportCMSRequest::workDirectory())->size(), 0u);

        // Signing it again would fail on the stranger's chain: a signed request is left as it is.
        const auto before = *request->requestBody();
        EXPECT_NO_THROW(signer(*stranger, c.microsession)->encryptRequest(request));
        EXPECT_EQ(*request->requestBody(), before);
    }
}

TEST_F(CmsRequest, AChainTheRootsDoNotKnowLeavesTheRequestUnsigned) {
    const auto request = make(TarvoWidebandTransportRequestTypeUpload, "payload");
    const auto stranger = testgateway::MicrosessionAuthority::create();
    EXPECT_THROW(signer(*stranger, "MobileSubscriber::BigFileUploadMicrosession")->encryptRequest(request),
                 KestrolanLP::security::cryptwrapper::CryptException);
    // After the throw the request must look untouched: not signed, and still carrying the plain
    // body it was made with.
    EXPECT_FALSE(request->isSigned());
    EXPECT_EQ(std::string(request->requestBody()->begin(), request->requestBody()->end()), "payload");
}

TEST(CmsRequestHeaders, SplitsNameAndValueAtTheFirstColonAndOneCharacter) {
    // One character after the colon is dropped whatever it is, so "B:2" loses its 2 and gives an
    // empty value. A line without a colon is skipped, a repeated name keeps its last value, and a
    // colon at the very end gives an empty value.
    struct Case {
        const char* head;
        std::map<std::string, std::string> headers;
    } cases[] = {
        {"Name: value", {{"Name", "value"}}},
        {"A: 1\nno colon here\nB:2", {{"A", "1"}, {"B", ""}}},
        {"X: a: b\nX: later", {{"X", "later"}}},
        {"Empty:", {{"Empty", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TarvoWidebandTransportCMSRequest::headersFromCMSData(c.head), c.headers) << c.head;
}

}  // namespace
