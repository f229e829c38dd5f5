#pragma once

// The shared request classes over the transaction layer and the test gateway with its demo
// services for them: a logged-in transport, the layer's databases in the scenario's home.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/SharedRequestServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace shared_request_test {

// The body a request sends to the gateway, and its application id.
struct SentBody {
    int appId = -1;
    std::string body;
};

inline SentBody sentBody(const Request& request) {
    auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(
        request.getServerRequest(TransactionServerRequest::TYPE_NAME));
    if (!server) return {};
    return {server->getAppId(), server->serialise()->toString()};
}

// Keeps every result it receives.
class ResultRecorder : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::lock_guard<std::mutex> guard(resultsMutex_);
        results_.push_back(std::move(result));
    }
    std::vector<std::shared_ptr<TransactionResult>> results() const {
        std::lock_guard<std::mutex> guard(resultsMutex_);
        return results_;
    }

private:
    mutable std::mutex resultsMutex_;  // guards results_
    mutable std::vector<std::shared_ptr<TransactionResult>> results_;
};

class SharedRequestGatewayTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::SharedRequestServices::install(*gateway_);
        startLayer();
        ASSERT_TRUE(login());
    }

    void TearDown() override {
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    void startLayer() {
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        manager_ = factory_->getInstance(TransactionServerRequest::TYPE_NAME);
    }

    // Starts the request (no cached answer) and waits for its first result.
    std::shared_ptr<TransactionResult> run(const std::shared_ptr<Request>& request) {
        auto recorder = std::make_shared<ResultRecorder>();
        EXPECT_TRUE(manager_->startTransaction(request, recorder, {.allowCachedResponse = false}));
        EXPECT_TRUE(transport_test::waitFor([&] { return !recorder->results().empty(); }));
        auto results = recorder->results();
        return results.empty() ? nullptr : results.front();
    }

    std::shared_ptr<testgateway::SharedRequestServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    TransactionManager* manager_ = nullptr;
};

}  // namespace shared_request_test
