// The hardware-token policy service and the notify service's refused withdrawal.
#include "testing/gateway/NotifyService.h"
#include "testing/gateway/startup/VFobPolicyService.h"
#include "tests/testing/gateway/TestGatewayTestSupport.h"

namespace gateway_test {

namespace {

// The body of a signed reply: what follows the signature block "HASH|10|" + 10 bytes + "|". The
// signature is binary and may hold any byte, a brace included.
std::string jsonOf(const Bytes& payload) {
    const std::string text = textOf(payload);
    constexpr std::size_t kSignatureBlock = 8 + 10 + 1;
    EXPECT_EQ(text.substr(0, 8), "HASH|10|");
    return text.size() >= kSignatureBlock ? text.substr(kSignatureBlock) : text;
}

}  // namespace

TEST_F(TestGatewayFixture, VFobPolicyPerUserErrorAndUnreadableReplies) {
    using testgateway::VFobPolicyService;
    auto service = VFobPolicyService::install(*gateway);
    service->setPolicy("ALICE", {true, 60, 3600, 86400});
    RawClient client;
    const std::string secret = login(client);
    auto ask = [&](std::int32_t messageId, const std::string& body) {
        WireFrame frame = request(VFobPolicyService::kApplicationId, 0, messageId, body);
        wireSign(frame, secret);
        auto reply = client.call(frame);
        EXPECT_TRUE(reply);
        return reply ? jsonOf(reply->payload) : std::string();
    };
    EXPECT_EQ(ask(10, R"({"promptForVfob":{}})"),
              R"({"promptForVfobResponse":{"checkInterval":60.0,"enabled":true,"expiryInterval":86400.0,"promptInterval":3600.0}})");
    service->setMode(VFobPolicyService::Mode::ErrorReply);
    EXPECT_EQ(ask(11, R"({"promptForVfob":{}})"), R"({"errorResponse":{"code":1,"message":"Bad request"}})");
    service->setMode(VFobPolicyService::Mode::Unreadable);
    EXPECT_EQ(ask(12, R"({"promptForVfob":{}})"), "{not json");
    EXPECT_EQ(service->requestCount(), 3);
}

TEST_F(TestGatewayFixture, NotifyServiceCanRefuseAWithdrawal) {
    auto service = testgateway::NotifyService::install(*gateway);
    service->setRefuseWithdrawal(true);
    RawClient client;
    const std::string secret = login(client);
    WireFrame withdraw = request(testgateway::NotifyService::kApplicationId, 0, 20,
                                 R"({"updateKey":{"name":"n","encodedForService":"e","key":{"bytes":""}}})");
    wireSign(withdraw, secret);
    auto reply = client.call(withdraw);
    ASSERT_TRUE(reply);
    EXPECT_NE(textOf(reply->payload).find("1|Cannot Log Out"), std::string::npos);
    EXPECT_TRUE(service->registrations().empty());
}

}  // namespace gateway_test
