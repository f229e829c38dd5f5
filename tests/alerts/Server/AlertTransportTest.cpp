/*
 * Checks the two kinds of alert request without a gateway, by feeding payloads straight into the
 * responses they create. Malformed, empty and error replies must surface as the same exception
 * text for both kinds. The second test pins what the transaction layer asks a request: its body
 * for a given transport, and whether it may be cached or kept. The two kinds differ there in
 * persistence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/alerts/DataLayer/UpdateUnknownAlertServerRequest.h"
#include "src/alerts/Server/ACRequest.h"
#include "src/alerts/Server/ACResponse.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/transport/appframe/Response.h"

// Alert requests on the transaction layer: the body, the cache policy, how a reply fails.

namespace {

// Folds the outcome into one string, code then reason, so a table row can hold it: an empty
// payload gives "-1:No response from server", and a payload that raises nothing gives "ok".
std::string failureOf(const std::shared_ptr<Response>& response, const std::string& payload) {
    try {
        response->initWithPayload(payload.data(), payload.size(), "TrSv");
    } catch (const BackendErrorException& e) {
        return std::to_string(e.errorCode()) + ":" + e.reason();
    }
    return "ok";
}

TEST(AlertTransportTest, RepliesFailByTheirForm) {
    auto request = std::make_shared<ACRequest>(ACRequest::kAlertServiceAppId, "{\"GetAlertDefinitions\":\"ECO\"}\n");
    auto unknown = DurirUzidido::DataLayer::UpdateUnknownAlertServerRequest::create("{}\n");
    // The presence of an error member decides, not its content: an empty text still fails, an
    // accompanying response member does not help, and an error object is reported as its compact
    // JSON.
    struct Case {
        const char* payload;
        const char* expected;
    } cases[] = {
        {"", "-1:No response from server"},
        {"{", "-1:Failed parsing response"},
        {R"({"error":""})", "-1:"},
        {R"({"AlertContentResponse":{},"error":"Unknown alert"})", "-1:Unknown alert"},
        {R"({"error":{"code":7}})", "-1:{\"code\":7}"},
        {R"({"GetEcoAlertDefinitionsResponse":{}})", "ok"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(request->createResponse(), c.payload), c.expected) << c.payload;
        EXPECT_EQ(failureOf(unknown->createResponse(), c.payload), c.expected) << c.payload;
    }
    // The length is passed separately: {"a":1} is 7 bytes.
    auto parsed = std::dynamic_pointer_cast<ACResponse>(request->createResponse());
    parsed->initWithPayload("{\"a\":1}", 7, "TrSv");
    EXPECT_EQ(parsed->getJson()["a"].asInt(), 1);
}

TEST(AlertTransportTest, BodyOnlyForTheGatewayAndNeverCached) {
    auto request = std::make_shared<ACRequest>(ACRequest::kAlertServiceAppId, "{\"x\":1}\n");
    EXPECT_NE(request->getServerRequest("TrSv"), nullptr);
    EXPECT_EQ(request->getServerRequest("HTTP"), nullptr);
    EXPECT_FALSE(request->isCachable());
    EXPECT_FALSE(request->isPersistent());
    EXPECT_FALSE(request->responseObjectMemoryCachable());
    EXPECT_EQ(request->cacheRefreshTime(), -1);
    auto unknown = DurirUzidido::DataLayer::UpdateUnknownAlertServerRequest::create("{}\n");
    // This is where it parts from ACRequest: a persistent request can be kept and sent again after
    // a restart.
    EXPECT_TRUE(unknown->isPersistent());
    EXPECT_FALSE(unknown->isCachable());
    EXPECT_EQ(unknown->getServerRequest("HTTP"), nullptr);
}

}  // namespace
