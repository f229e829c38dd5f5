// The transaction adapter: how a chat request becomes a gateway request and how its outcome
// becomes exactly one queued command.

#include <gtest/gtest.h>

#include <stdexcept>

#include "src/chat/core/network/pull/ZQRequest.h"
#include "src/chat/core/network/pull/ZQRequestCallback.h"
#include "src/chat/core/network/pull/ZQResponse.h"
#include "src/chat/core/session/ZQSessionRequestBuilders.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Names what it was given; `throwing` makes its failure command impossible to build.
class EchoParser : public IZQResponseParser {
public:
    std::string seen;
    bool throwing = false;
    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override {
        seen = payload.toString();
        return std::make_shared<NamedCommand>("parsed " + std::to_string(payload.numBytes()), nullptr);
    }
    std::shared_ptr<ICommand> handleTransportError(int code, const std::string& m) override {
        return std::make_shared<NamedCommand>("transport " + std::to_string(code) + " " + m, nullptr);
    }
    std::shared_ptr<ICommand> handleError(int code, const std::string& m) override {
        if (throwing) throw std::invalid_argument("Argument is an empty string: errorMessage");
        return std::make_shared<NamedCommand>("error " + std::to_string(code) + " " + m, nullptr);
    }
};

TEST(ChatTransactionAdapter, ServerRequestsAndFlags) {
    auto parser = std::make_shared<EchoParser>();
    auto text = ZQRequest::create(std::make_shared<HeartbeatRequestBuilder>(), parser, true, false, true);
    EXPECT_FALSE(text->isCachable());  // whatever the caller asked
    EXPECT_FALSE(text->isPersistent());
    EXPECT_FALSE(text->isBackground());
    EXPECT_FALSE(text->getServerRequest("other"));
    const auto server =
        std::dynamic_pointer_cast<const TransactionServerRequest>(text->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->flagOnce());
    EXPECT_EQ(server->getAppId(), 101);
    EXPECT_EQ(server->serialise()->toString(), "2200|0|");

    auto background = ZQRequest::create(std::make_shared<CreateOrRestoreSessionWqsRequestBuilder>(), parser, false, true,
                                        false);
    EXPECT_TRUE(background->isBackground());
    const auto json = std::dynamic_pointer_cast<const TransactionServerRequest>(
        background->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->flagOnce());
    EXPECT_EQ(json->getAppId(), 323);

    // The reply reaches the parser byte for byte, zero bytes included.
    auto response = std::dynamic_pointer_cast<ZQResponse>(text->createResponse());
    ASSERT_TRUE(response);
    const char payload[] = {'0', '|', '\0', 'x'};
    response->initWithPayload(payload, sizeof payload, TransactionServerRequest::TYPE_NAME);
    EXPECT_EQ(parser->seen, std::string(payload, sizeof payload));
    ASSERT_TRUE(response->command());
}

TEST(ChatTransactionAdapter, EveryOutcomeQueuesOneCommand) {
    LogCapture log;
    auto parser = std::make_shared<EchoParser>();
    auto queue = std::make_shared<NamingQueuer>();
    ZQRequestCallback callback(parser, queue);
    auto request = ZQRequest::create(std::make_shared<HeartbeatRequestBuilder>(), parser, false, false, false);
    auto response = request->createResponse();
    response->initWithPayload("0|2200|", 7, TransactionServerRequest::TYPE_NAME);
    const auto result = [&](std::shared_ptr<Response> reply, int code, const std::string& m, bool connection) {
        return std::make_shared<TransactionResult>(request, reply, false, true, code, m, connection,
                                                   TransactionServerRequest::TYPE_NAME);
    };
    callback(result(response, 0, "", false));
    callback(result(nullptr, 0, "", false));  // no reply object: nothing to queue
    callback(result(nullptr, -1, "Not connected", true));
    callback(result(nullptr, -1, "Timed out", false));
    parser->throwing = true;
    callback(result(nullptr, 5, "", false));
    EXPECT_EQ(queue->names, (std::vector<std::string>{"parsed 7", "transport -1 Not connected", "error -1 Timed out"}));
    ASSERT_TRUE(log.waitFor("Error Sending message: Argument is an empty string: errorMessage"));
    EXPECT_TRUE(log.contains("Error Sending message: Timed out"));
    EXPECT_FALSE(log.contains("Not connected"));
}

}  // namespace
}  // namespace chat_test
