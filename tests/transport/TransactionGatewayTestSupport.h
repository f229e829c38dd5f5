#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"
#include "src/transport/profile/BoundTransactionCallback.h"
#include "testing/gateway/TransactionServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

// The transaction layer end to end: the manager, the real response cache and persistent queue in
// a temporary home, and the gateway binding over a logged-in transport and the test gateway.


namespace txngw_test {

using testgateway::TransactionServices;
using transport_test::waitFor;

constexpr const char* kGwServerType = TransactionServerRequest::TYPE_NAME;

// A gateway request: a body for an application id, with its policy switches as plain fields.
class GwRequest : public Request, public std::enable_shared_from_this<GwRequest> {
public:
    GwRequest(int appId, std::string body) : appId_(appId), body_(std::move(body)) {}
    static std::shared_ptr<GwRequest> create(int appId, const std::string& body) {
        return std::make_shared<GwRequest>(appId, body);
    }
    static std::shared_ptr<GwRequest> echo(const std::string& body) {
        return create(TransactionServices::kEchoApplicationId, body);
    }

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override {
        if (serverType != kGwServerType) return nullptr;
        auto body = std::make_shared<ByteBuffer>(body_);
        return once ? TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), appId_, body)
                    : TransactionServerRequest::createTransactionServerRequest(shared_from_this(), appId_, body);
    }
    bool isCachable() const override { return cachable; }
    int cacheRefreshTime() const override { return refreshTime; }
    bool isPersistent() const override { return persistent; }
    bool isBackground() const override { return background; }

    const std::string& body() const { return body_; }

    bool once = false;
    bool background = false;
    bool cachable = true;
    int refreshTime = 59;
    bool persistent = false;

private:
    int appId_;
    std::string body_;
};

// The echo service's reply: the pairs "echo" and "serial".
class GwResponse : public Response, public TransactionServerResponse {
public:
    using Response::Response;
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        TransactionServerResponse::initWithPayload(data, length);
    }
    bool processPairImp(const std::string& key, const std::string& value) override {
        if (key == "echo") echo = value;
        else if (key == "serial") serial = value;
        else return false;
        return true;
    }
    std::string echo;
    std::string serial;
};

inline std::shared_ptr<Response> GwRequest::createResponse() const { return std::make_shared<GwResponse>(shared_from_this()); }

inline std::string gwSerialOf(const std::shared_ptr<TransactionResult>& result) {
    auto response = std::dynamic_pointer_cast<GwResponse>(result->getResponse());
    return response ? response->serial : std::string("<none>");
}

// Records every result it gets, with whether startTransaction delivered it itself: inside the call,
// on the starting thread (a live reply on another thread may come before a slow start returns).
class GwRecorder : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        const bool inside = insideStart.load() && startingThread.load() == std::this_thread::get_id();
        std::lock_guard<std::mutex> guard(mutex_);
        results_.push_back({result, inside});
    }
    struct Entry {
        std::shared_ptr<TransactionResult> result;
        bool insideStart;
    };
    std::vector<Entry> all() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_.size();
    }

    std::atomic<bool> insideStart{false};
    std::atomic<std::thread::id> startingThread{};

private:
    mutable std::mutex mutex_;  // guards results_
    mutable std::vector<Entry> results_;
};

// The transaction layer over the scenario's transport, its databases in the scenario's home.
class GwLayerTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = TransactionServices::install(*gateway_);
    }

    void TearDown() override {
        if (transport_) transport_->stop();
        // Late deliveries of the stopped transport find a factory without managers and are dropped.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    // A factory over the databases of the current home, with the gateway binding registered.
    void startLayer() {
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        manager_ = factory_->getInstance(kGwServerType);
    }

    bool start(const std::shared_ptr<Request>& request, const std::shared_ptr<GwRecorder>& recorder,
               bool allowCached = true, bool deferCacheCheck = true) {
        recorder->startingThread = std::this_thread::get_id();
        recorder->insideStart = true;
        const bool started = manager_->startTransaction(request, recorder, allowCached, deferCacheCheck, false, true, 3000);
        recorder->insideStart = false;
        return started;
    }

    std::size_t framesWithBody(std::int32_t appId, const std::string& body) {
        return countFrames([&](const testgateway::GatewayFrame& frame) {
            return frame.applicationId == appId && frame.bodyText() == body;
        });
    }
    // Sends a request of its own and waits for its reply: every frame enqueued before it has then
    // reached the gateway (the transport sends in order).
    void flushThroughGateway() {
        auto marker = GwRequest::echo("marker|" + std::to_string(++markers_) + "|");
        marker->cachable = false;
        auto recorder = std::make_shared<GwRecorder>();
        start(marker, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
    }

    std::shared_ptr<TransactionServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    TransactionManager* manager_ = nullptr;
    int markers_ = 0;
};

class TransactionGatewayTest : public GwLayerTest {
protected:
    void SetUp() override {
        GwLayerTest::SetUp();
        startLayer();
        ASSERT_TRUE(login());
    }
};

}  // namespace txngw_test
