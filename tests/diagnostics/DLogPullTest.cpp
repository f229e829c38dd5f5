#include <gtest/gtest.h>

#include <string>

#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DLogPullRequest.h"
#include "src/diagnostics/sending/DLogPullResponse.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

TEST(DLogPullTest, BodiesByCategoryAndRequester) {
    const struct {
        int category;
        int requester;
        std::string body;
    } cases[] = {
        {DiagnosticsProvider::Transport, -1, "1|iOS|3.1|1|a|b\nc"},
        {DiagnosticsProvider::General, 5, "0|5|iOS|3.1|1|a|b\nc"},
        {DiagnosticsProvider::Crashes, 42, "0|42|iOS|3.1|2|KXA iPhone|Model (x)|OS (1)|3.1|a|b\nc"},
        {DiagnosticsProvider::DeviceInformation, -1, "1|iOS|3.1|3|a|b\nc"},
    };
    for (const auto& c : cases) {
        auto request = DLogPullRequest::create("f.log", c.category, "a|b\nc", "3.1", "KXA iPhone", "Model (x)", "OS (1)");
        if (c.requester != -1) request->setRequesterUuid(c.requester);
        auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(
            request->getServerRequest(TransactionServerRequest::TYPE_NAME));
        ASSERT_TRUE(server);
        EXPECT_EQ(server->getAppId(), 160);
        EXPECT_EQ(server->serialise()->toString(), c.body) << c.category;
        EXPECT_FALSE(request->getServerRequest("other"));
    }
}

TEST(DLogPullTest, RepliesGiveStatusAndMessageOrFail) {
    auto request = DLogPullRequest::create("f.log", 1, "x", "1", "t", "m", "o");
    const struct {
        std::string payload;
        int status;
        std::string message;
        std::string error;
    } cases[] = {
        {"0|", 0, "", ""},
        {" -2|stop", -2, "stop", ""},
        {"7x|a|b", 7, "a|b", ""},
        {"", 0, "", "No response from server"},
        {"0", 0, "", "Invalid response from server"},
        {"abc|x", 0, "", "Invalid response from server"},
        {"99999999999|x", 0, "", "Invalid response from server"},
    };
    for (const auto& c : cases) {
        auto response = DLogPullResponse::create(request);
        try {
            response->initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
            EXPECT_EQ(c.error, "") << c.payload;
            EXPECT_EQ(response->status(), c.status);
            EXPECT_EQ(response->message(), c.message);
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.reason(), c.error) << c.payload;
            EXPECT_EQ(e.errorCode(), -1);
        }
    }
}

}  // namespace
