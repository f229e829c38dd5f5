#pragma once

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/transport/appframe/PersistentRequest.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/PersistentResponse.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "testing/support/TempDir.h"
#include "tests/transport/TransactionStoreTestSupport.h"

namespace persistent_test {

using txn_store_test::StoreTestCallback;
using txn_store_test::StoreTestRequest;
using txn_store_test::StoreTestTransport;

// What a listener heard: "<type>:<cookie>:<code>:<message or payload>[:cache]".
inline std::string persistentTestHeard(const std::shared_ptr<TransactionResult>& result) {
    auto request = std::dynamic_pointer_cast<PersistentRequest>(result->getRequest());
    std::string text = request ? request->getPersistentRequestType() + ":" + request->getPersistentRequestCookie()
                               : std::string("?:?");
    text += ":" + std::to_string(result->getErrorCode()) + ":";
    if (auto response = std::dynamic_pointer_cast<PersistentResponse>(result->getResponse())) {
        text += std::string(response->getPayload()->begin(), response->getPayload()->end());
    } else {
        text += result->getErrorMessage();
    }
    if (result->getFromCache()) text += ":cache";
    return text;
}

inline std::vector<std::string> persistentTestHeardAll(const StoreTestCallback& listener) {
    std::vector<std::string> heard;
    for (const auto& result : listener.results()) heard.push_back(persistentTestHeard(result));
    return heard;
}

class PersistentRequestQueueTest : public ::testing::Test {
public:
    void SetUp() override { start(); }
    void TearDown() override {
        if (factory_) factory_->deleteAllInstances();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    }

    // A process start: the databases opened, the queue, the cache and the factory made, a login.
    void start() {
        if (factory_) factory_->deleteAllInstances();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_.reset();
        queue_.reset();
        queueDatabase_ = txn_store_test::openStoreDatabase(dir_.path() / "persistentdb.sqlite", "persistentDb.sql");
        cacheDatabase_ = txn_store_test::openStoreDatabase(dir_.path() / "cache.sqlite", "cacheSchema.sql");
        queue_ = std::make_shared<PersistentRequestManager>(queueDatabase_);
        cache_ = std::make_shared<Cache>(cacheDatabase_);
        factory_ = std::make_shared<TransactionManagerFactory>(queue_, cache_);
        TransactionManagerFactory::replaceFactoryForTesting(factory_);
        login();
    }
    // The sign-in run level: a new transport and manager (the manager owns the transport).
    void login() {
        auto owned = std::make_unique<StoreTestTransport>("Fake");
        transport_ = owned.get();
        factory_->createInstance(std::move(owned));
    }
    TransactionManager* manager() { return factory_->getInstance("Fake"); }

    static StoreTestRequest::Options persistent(const std::string& cookie) {
        StoreTestRequest::Options options;
        options.persistent = true;
        options.cachable = false;
        options.type = "BookmarkStoryRequest";
        options.cookie = cookie;
        return options;
    }
    std::shared_ptr<StoreTestRequest> request(const std::string& body, bool cachable = false) {
        auto options = persistent(body);
        options.cachable = cachable;
        return StoreTestRequest::create(149, body, options);
    }
    // Started as the features start them.
    void startPersistent(const std::string& body) {
        manager()->startTransaction(request(body), std::make_shared<StoreTestCallback>(), {});
    }
    // A row written without a send (a request started in an earlier run, never answered).
    void queueOnly(const std::string& body, bool cachable = false) {
        queue_->addToQueue(request(body, cachable), *transport_);
        platform::Clock::advance(1);
    }

    void reply(const std::shared_ptr<Request>& request, const std::string& payload) {
        TransportInterface::processResponse("Fake", request, payload.data(), payload.size());
    }
    void fail(const std::shared_ptr<Request>& request, bool connectionError, int code = -1,
              const std::string& message = {}) {
        TransportInterface::processResponseError(
            "Fake", std::make_shared<TransactionResult>(
                        request, nullptr, false, true, code,
                        !message.empty() ? message : connectionError ? "Not connected" : "Timed out", connectionError,
                        "Fake"));
    }
    std::shared_ptr<Request> lastSent() {
        auto sent = transport_->sent();
        return sent.empty() ? nullptr : sent.back();
    }
    std::vector<std::string> rows(const std::string& source = "Fake") {
        std::vector<std::string> keys;
        for (const auto& row : queue_->getQueuedRequests(source)) keys.push_back(row.requestKey);
        return keys;
    }

    testing_support::TempDir dir_;
    txn_store_test::StoreVirtualClock clock_;
    SqliteDatabase::Ptr queueDatabase_;
    SqliteDatabase::Ptr cacheDatabase_;
    std::shared_ptr<PersistentRequestManager> queue_;
    std::shared_ptr<Cache> cache_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    StoreTestTransport* transport_ = nullptr;  // owned by its manager
};

using Strings = std::vector<std::string>;

}  // namespace persistent_test
