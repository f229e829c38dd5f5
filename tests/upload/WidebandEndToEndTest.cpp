/*
 * Drives whole uploads from the client transport to a test server and compares what the caller was
 * told with what the server received. The scenario base class supplies the transport, the server
 * and the certificate service the cases work on. A case that needs a fault sets it before it
 * enqueues, then blocks in `waitEnds` until the callbacks gathered by `RequestOutcome` report an
 * end; results read earlier would race with the transfer. The server's own lists are checked too,
 * since the client's report alone does not show what was sent.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <numeric>

#include "src/upload/TarvoWidebandTransportRequest.h"
#include "tests/upload/WidebandScenario.h"

namespace {

using testgateway::CertificateService;
using upload_test::RequestOutcome;

// Each digest byte becomes two lowercase digits, high half first: 0xAF gives "af". SHA-256 fills
// all 32 bytes, so the text has 64 characters.
std::string sha256Hex(const platform::Data& data) {
    unsigned char digest[32];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < size; ++i) {
        text.push_back(digits[digest[i] >> 4]);
        text.push_back(digits[digest[i] & 15]);
    }
    return text;
}

class WidebandEndToEnd : public upload_test::WidebandScenario {};

TEST_F(WidebandEndToEnd, EchoesASignedJsonRequest) {
    RequestOutcome outcome;
    const auto request = wideband_->enqueueRequestForApp(1, 306, bytes(R"({"ping":"pong","n":3})"), platform::Value(),
                                                         outcome.response(), outcome.error(), outcome.progress());
    ASSERT_TRUE(waitEnds(outcome));
    ASSERT_EQ(outcome.statusList(), std::vector<int>{200}) << ::testing::PrintToString(outcome.errorKinds());
    // The echo puts "n" before "ping" though the request had them the other way round: this
    // compares JSON the server wrote anew, not the bytes sent.
    EXPECT_EQ(outcome.lastBody(), R"({"EchoResponse":{"n":3,"ping":"pong"}})");
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFinished);
    ASSERT_EQ(server_->completed().size(), 1u);
    EXPECT_EQ(server_->completed()[0].microsessionName, "MobileSubscriber::AppIdMicrosession");
    EXPECT_TRUE(wideband_->persistedRequestsForApp(1, nullptr, nullptr, nullptr).empty()) << "a finished request is forgotten";
}

// The quality-assurance flag alone picks the beta endpoint (which this server does not serve).
TEST_F(WidebandEndToEnd, TheBetaEndpointIsUsedExactlyWhenUseQAIsOn) {
    const std::pair<bool, const char*> cases[] = {{false, "/upload/resumable"}, {true, "/upload-beta/resumable"}};
    for (const auto& [useQA, target] : cases) {
        wideband_->setUseQA(useQA);
        // The server's list grows over both passes, so its size before the enqueue is the index of
        // this pass's first request. Success is not asserted, as the beta pass has no endpoint to
        // answer it.
        const auto seen = server_->requests().size();
        RequestOutcome outcome;
        wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
        ASSERT_TRUE(waitEnds(outcome));
        const auto received = server_->requests();
        ASSERT_GT(received.size(), seen);
        EXPECT_EQ(received[seen].target, target);
    }
}

TEST_F(WidebandEndToEnd, UploadsThreeMillionBytesInThreeChunks) {
    platform::Data body(3000000);
    // The value wraps after 255 (7, 8, ... 255, 0, 1, ...), so the content holds every byte value
    // and not just text.
    std::iota(body.begin(), body.end(), static_cast<std::uint8_t>(7));
    RequestOutcome outcome;
    wideband_->enqueueUploadForApp(2, 306, body, platform::Value(), outcome.response(), outcome.error(), outcome.progress());
    ASSERT_TRUE(waitEnds(outcome, 1, 60));
    ASSERT_EQ(outcome.statusList(), std::vector<int>{200}) << ::testing::PrintToString(outcome.errorKinds());
    const auto completed = server_->completed();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].content.size(), body.size());
    // Base64 makes 4 characters of 3 bytes, so the content alone becomes 4,000,000; the rest of
    // the signed body takes the total above that.
    EXPECT_GT(outcome.lastProgress(), 4000000) << "progress counts the signed body's bytes, up to its total";
    EXPECT_NE(outcome.lastBody().find(sha256Hex(body)), std::string::npos) << outcome.lastBody();
    int chunks = 0;
    // Requests without a body add 0. Two chunks hold at most 2,796,202 bytes and three hold
    // 4,194,303, so a signed body between those sizes takes three.
    for (const auto& request : server_->requests()) chunks += request.bodyLength > 0;
    EXPECT_EQ(chunks, 3) << "about 4.1 MB of Base64 in chunks of 1,398,101 bytes";
}

TEST_F(WidebandEndToEnd, AByteFlippedInTransitFailsThenResumesWithExactBytes) {
    server_->setFaults({.flipByteAt = 100});
    RequestOutcome outcome;
    const std::string content = R"({"data":"exact bytes"})";
    const auto request = wideband_->enqueueRequestForApp(1, 306, bytes(content), platform::Value(), outcome.response(),
                                                         outcome.error(), outcome.progress());
    ASSERT_TRUE(waitEnds(outcome));
    EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorHTTPStatus});
    EXPECT_EQ(outcome.statusList(), std::vector<int>{400});
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFailed);
    EXPECT_EQ(wideband_->persistedRequestsForApp(1, nullptr, nullptr, nullptr).size(), 1u) << "kept for a resume";

    // The resumed request reports to the same outcome, whose lists go on growing: hence the wait
    // for a second end and the look at the last status only.
    EXPECT_TRUE(wideband_->resumeWidebandRequest(request));
    ASSERT_TRUE(waitEnds(outcome, 2));
    EXPECT_EQ(outcome.statusList().back(), 200);
    ASSERT_EQ(server_->completed().size(), 1u);
    EXPECT_EQ(server_->completed()[0].content, content);
}

TEST_F(WidebandEndToEnd, CertificatesThatCannotSignFailWithoutAnyPost) {
    for (const auto fault : {CertificateService::Fault::AnotherKey, CertificateService::Fault::UnknownCa,
                             CertificateService::Fault::Expired}) {
        service_->setFault(fault);
        RequestOutcome outcome;
        const auto request = wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(),
                                                             outcome.error(), outcome.progress());
        ASSERT_TRUE(waitEnds(outcome));
        EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorSigningFailed}) << static_cast<int>(fault);
        EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFailed);
        EXPECT_FALSE(request->isSigned());
    }
    EXPECT_TRUE(server_->requests().empty()) << "nothing unsigned is ever sent";

    // Kept out of the loop because a missing chain is told apart from a certificate that cannot
    // sign: the caller gets another error kind.
    service_->setFault(CertificateService::Fault::NoChain);
    RequestOutcome noChain;
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), noChain.response(), noChain.error(), nullptr);
    ASSERT_TRUE(waitEnds(noChain));
    EXPECT_EQ(noChain.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorCertificateUnavailable});
}

}  // namespace
