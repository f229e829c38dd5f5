#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "testing/gateway/DataRequestServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::DataRequestServices;
using transport_test::waitFor;

// One callback a requester gave.
struct RequesterOutcome {
    bool response = false;
    platform::Value reply;
    platform::Date date;
    bool fromCache = false;
    std::string message;
    int code = -1;
    std::thread::id thread;

    std::int64_t served() const { return reply["snapshot"]["served"].intValue(-1); }
};

// Every callback, thread-safe, with the callbacks to hand to a requester.
class RequesterOutcomes {
public:
    F2DataRequester::ResponseCallback response() {
        return [this](const F2DataRequester::Request&, const platform::Value& reply, platform::Date date, bool fromCache) {
            add({true, reply, date, fromCache, {}, -1, std::this_thread::get_id()});
        };
    }
    F2DataRequester::ErrorCallback error() {
        return [this](const F2DataRequester::Request&, const std::string& message, int code) {
            add({false, {}, {}, false, message, code, std::this_thread::get_id()});
        };
    }
    std::vector<RequesterOutcome> all() const {
        std::lock_guard guard(outcomesMutex_);
        return outcomes_;
    }
    std::size_t size() const { return all().size(); }
    bool waitForCount(std::size_t count) const {
        return waitFor([&] { return size() >= count; });
    }
    RequesterOutcome at(std::size_t index) const { return all().at(index); }

private:
    void add(RequesterOutcome outcome) {
        std::lock_guard guard(outcomesMutex_);
        outcomes_.push_back(std::move(outcome));
    }
    mutable std::mutex outcomesMutex_;  // guards outcomes_
    std::vector<RequesterOutcome> outcomes_;
};

class RecordingMarketDataLock : public ITransactionManagerMarketDataLockAdapter {
public:
    bool shouldRetryMarketDataTransactions() override { return false; }
    int intervalSinceLastLockRequested() override { return 0; }
    void notifyNeedsMarketDataLock(const std::string& message) override {
        std::lock_guard guard(lockMutex_);
        messages_.push_back(message);
        onMain_ = std::this_thread::get_id() == mainThread_;
    }
    std::vector<std::string> messages() const {
        std::lock_guard guard(lockMutex_);
        return messages_;
    }
    bool onMain() const {
        std::lock_guard guard(lockMutex_);
        return onMain_;
    }

private:
    const std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex lockMutex_;  // guards the two fields below
    std::vector<std::string> messages_;
    bool onMain_ = false;
};

// A feature's request that refuses replies without a "snapshot" member and keeps nothing offline
// when asked not to.
class SnapshotRequest : public F2ServiceRequest {
public:
    SnapshotRequest(std::string security, std::string fault, bool keep)
        : F2ServiceRequest(DataRequestServices::kApplicationId), keep_(keep) {
        auto body = platform::Value::dictionary({{"security", std::move(security)}});
        if (!fault.empty()) body["fault"] = std::move(fault);
        setRequestDictionary(platform::Value::dictionary({{"snapshot", body}}));
    }
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains("snapshot"); }
    bool canStoreOfflineResponse(const platform::Value&) const override { return keep_; }

private:
    const bool keep_;
};

std::shared_ptr<SnapshotRequest> snapshot(std::string security = "ABC US", std::string fault = {}, bool keep = true) {
    return std::make_shared<SnapshotRequest>(std::move(security), std::move(fault), keep);
}

class DataRequesterTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;

    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = DataRequestServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<F2DataRequester> requester() { return F2DataRequester::create(transport_, owner_); }
    std::size_t served() const { return services_->requests().size(); }
    // One second at a time: a larger jump would disconnect the transport.
    void ticks(int seconds) {
        for (int i = 0; i < seconds; ++i) ASSERT_TRUE(tick());
    }

    std::shared_ptr<DataRequestServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(DataRequesterTest, OfflineCopyComesOnceOnTheCallingThreadThenTheLiveReply) {
    ASSERT_TRUE(login());
    auto request = snapshot();
    RequesterOutcomes first;
    requester()->execute(request, first.response(), first.error());
    ASSERT_TRUE(first.waitForCount(1));
    const auto live = first.at(0);
    ASSERT_TRUE(live.response);
    EXPECT_FALSE(live.fromCache);
    EXPECT_EQ(live.served(), 1);
    EXPECT_NE(live.thread, mainThread_);

    ticks(2);
    auto second = requester();  // another screen of the same user: same offline store
    RequesterOutcomes outcomes;
    second->execute(request, outcomes.response(), outcomes.error());
    // The copy came before execute returned; on a busy machine the live reply may have come too.
    ASSERT_GE(outcomes.size(), 1u);
    const auto copy = outcomes.at(0);
    EXPECT_TRUE(copy.response);
    EXPECT_TRUE(copy.fromCache);
    EXPECT_EQ(copy.served(), 1);
    EXPECT_EQ(copy.thread, mainThread_);
    EXPECT_DOUBLE_EQ(copy.date.secondsSince1970, live.date.secondsSince1970);
    ASSERT_TRUE(outcomes.waitForCount(2));
    EXPECT_FALSE(outcomes.at(1).fromCache);
    EXPECT_EQ(outcomes.at(1).served(), 2);
    EXPECT_GT(outcomes.at(1).date, live.date);

    // The key was answered: the next execute goes live only, and the copy is the newer reply.
    second->execute(request, outcomes.response(), outcomes.error());
    ASSERT_TRUE(outcomes.waitForCount(3));
    EXPECT_FALSE(outcomes.at(2).fromCache);
    EXPECT_EQ(outcomes.at(2).served(), 3);
    EXPECT_EQ(outcomes.size(), 3u);
    RequesterOutcomes offline;
    second->executeOffline(request, offline.response(), offline.error());
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline.at(0).served(), 3);

    // Log-off wipes the copies with the user's other key-value databases.
    const std::string path = second->cacheDatabase()->path();
    ASSERT_TRUE(std::filesystem::exists(path));
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
    EXPECT_FALSE(std::filesystem::exists(path));
    RequesterOutcomes afterWipe;
    requester()->executeOffline(request, afterWipe.response(), afterWipe.error());
    ASSERT_EQ(afterWipe.size(), 1u);
    EXPECT_EQ(afterWipe.at(0).code, F2DataRequester::FailCodeNoOfflineData);
}

TEST_F(DataRequesterTest, LiveOutcomesGiveTheirCodesAndOnlySuccessesAreKept) {
    ASSERT_TRUE(login());
    auto lock = std::make_shared<RecordingMarketDataLock>();
    const struct {
        const char* fault;
        bool keep;
        int code;
        const char* message;
    } cases[] = {
        {"locked", true, F2DataRequester::FailCodeMarketDataLocked, "Market data is locked for ABC US"},
        {"error", true, F2DataRequester::FailCodeBadReply, R"({"error":{"code":2,"message":"Snapshot unavailable"}})"},
        {"array", true, F2DataRequester::FailCodeBadReply, "[1,2,3]"},
        {"notice", true, F2DataRequester::FailCodeGatewayError, "Request refused"},
        {"", false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        auto requester = this->requester();
        requester->setMarketDataLockAdapter(lock);
        auto request = snapshot("ABC US", c.fault, c.keep);
        RequesterOutcomes outcomes;
        requester->execute(request, outcomes.response(), outcomes.error());
        ASSERT_TRUE(outcomes.waitForCount(1));
        const auto outcome = outcomes.at(0);
        EXPECT_EQ(outcome.response, c.code < 0);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_NE(outcome.thread, mainThread_);
        RequesterOutcomes kept;
        requester->executeOffline(request, kept.response(), kept.error());
        EXPECT_EQ(kept.at(0).code, F2DataRequester::FailCodeNoOfflineData);
    }
    ASSERT_TRUE(waitFor([&] { return !lock->messages().empty(); }));
    EXPECT_EQ(lock->messages(), std::vector<std::string>{"Market data is locked for ABC US"});
    EXPECT_TRUE(lock->onMain());

    // A reply object the request calls a failure is code 0 as well.
    auto refusing = std::make_shared<F2ServiceRequest>(DataRequestServices::kApplicationId);
    refusing->setRequestDictionary(platform::Value::dictionary({{"other", 1}}));
    RequesterOutcomes unknown;
    requester()->execute(refusing, unknown.response(), unknown.error());
    ASSERT_TRUE(unknown.waitForCount(1));
    EXPECT_EQ(unknown.at(0).code, F2DataRequester::FailCodeBadReply);
}

// A screen's requester has no adapter of its own: the lock is asked of the session's, the one
// sign-in set on the gateway's transaction manager.
class DataRequesterSessionLockTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = DataRequestServices::install(*gateway_);
        owner_ = KXATarvoManager::create(4243, kUser, transport_);
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(4243);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    std::shared_ptr<DataRequestServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
};

TEST_F(DataRequesterSessionLockTest, LockedReplyTellsTheSessionsLockAdapter) {
    ASSERT_TRUE(login());
    auto lock = std::make_shared<RecordingMarketDataLock>();
    factory_->findInstance(TransactionServerRequest::TYPE_NAME)->setMarketDataLockAdapter(lock);
    RequesterOutcomes outcomes;
    F2DataRequester::create(transport_, owner_)->execute(snapshot("ABC US", "locked"), outcomes.response(),
                                                         outcomes.error());
    ASSERT_TRUE(outcomes.waitForCount(1));
    EXPECT_EQ(outcomes.at(0).code, F2DataRequester::FailCodeMarketDataLocked);
    ASSERT_TRUE(waitFor([&] { return !lock->messages().empty(); }));
    EXPECT_EQ(lock->messages(), std::vector<std::string>{"Market data is locked for ABC US"});
    EXPECT_TRUE(lock->onMain());
}

TEST_F(DataRequesterTest, WithoutConnectionTheCallerHearsTheCopyThenCodeOneOrCodeFourAtOnce) {
    // Never logged in: the transport is not running.
    auto requester = this->requester();
    auto request = snapshot();
    RequesterOutcomes outcomes;
    requester->execute(request, outcomes.response(), outcomes.error());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes.at(0).code, F2DataRequester::FailCodeNoOfflineData);
    EXPECT_EQ(outcomes.at(0).message, "Cannot find offline data");

    // With a copy: the copy at once, then, off the calling thread, code 1 for the live reply that
    // could not be asked for (the request's own body, as a transport failure gives); after that
    // code 4 again, the copy having been delivered.
    const std::string reply = R"({"snapshot":{"security":"ABC US","served":9}})";
    requester->cacheDatabase()->storeData(platform::Data(reply.begin(), reply.end()), request->requestKey(),
                                          F2DataRequester::offlineBucket(request->appId()));
    requester->execute(request, outcomes.response(), outcomes.error());
    ASSERT_GE(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes.at(1).fromCache);
    EXPECT_EQ(outcomes.at(1).served(), 9);
    ASSERT_TRUE(outcomes.waitForCount(3));
    EXPECT_FALSE(outcomes.at(2).response);
    EXPECT_EQ(outcomes.at(2).code, F2DataRequester::FailCodeTransport);
    EXPECT_EQ(outcomes.at(2).message, F2ServiceRequest::toStringFromData(request->requestData()));
    EXPECT_NE(outcomes.at(2).thread, std::this_thread::get_id());
    requester->execute(request, outcomes.response(), outcomes.error());
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes.at(3).code, F2DataRequester::FailCodeNoOfflineData);

    // Only offline replies allowed: the copy alone, no failure after it.
    auto copyOnly = snapshot();
    copyOnly->setCanGetLiveResponse(false);
    RequesterOutcomes kept;
    this->requester()->execute(copyOnly, kept.response(), kept.error());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.at(0).fromCache);

    // Neither kind allowed: code 4 whatever is kept.
    auto neither = snapshot();
    neither->setCanGetLiveResponse(false);
    neither->setCanGetOfflineResponse(false);
    requester->execute(neither, outcomes.response(), outcomes.error());
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes.at(4).code, F2DataRequester::FailCodeNoOfflineData);
    EXPECT_TRUE(services_->requests().empty());
    EXPECT_EQ(kept.size(), 1u);

    // The live half on its own reports the transport's failure: not delivered.
    RequesterOutcomes live;
    requester->executeLive(request, live.response(), live.error());
    ASSERT_TRUE(live.waitForCount(1));
    EXPECT_EQ(live.at(0).code, F2DataRequester::FailCodeTransport);
}

TEST_F(DataRequesterTest, InFlightKeyLastsUntilTheAnswerAndATimeOutIsCodeOne) {
    ASSERT_TRUE(login());
    auto requester = this->requester();
    auto request = snapshot("XYZ US", "silent");
    EXPECT_EQ(F2DataRequester::inFlightKey(*request), "(anonymous namespace)::SnapshotRequest-" + request->requestKey());
    auto plain = F2ServiceRequest::create(DataRequestServices::kApplicationId);
    plain->setRequestDictionary(request->requestDictionary());
    EXPECT_EQ(F2DataRequester::inFlightKey(*plain), "F2ServiceRequest-" + request->requestKey());

    RequesterOutcomes outcomes;
    requester->execute(request, outcomes.response(), outcomes.error());
    EXPECT_TRUE(requester->hasInFlightServiceRequest(*request));
    EXPECT_FALSE(requester->hasInFlightServiceRequest(*plain));  // same key, another class
    EXPECT_FALSE(this->requester()->hasInFlightServiceRequest(*request));
    ASSERT_TRUE(waitFor([&] { return served() == 1; }));
    // The transport gives up 60 s after the frame was written, checked every 5 s.
    // The heartbeats go on meanwhile: each second waits for its answer, or a slow machine cuts
    // the connection first.
    for (int i = 0; i < 70 && outcomes.size() == 0; ++i) ASSERT_TRUE(liveTick());
    ASSERT_TRUE(outcomes.waitForCount(1));
    EXPECT_EQ(outcomes.at(0).code, F2DataRequester::FailCodeTransport);
    EXPECT_FALSE(requester->hasInFlightServiceRequest(*request));
}

class DataRequesterControllerTest : public DataRequesterTest {
protected:
    void SetUp() override {
        DataRequesterTest::SetUp();
        ASSERT_TRUE(login());
        controller_ = F2DataRequesterController::create(requester());
        controller_->setStaleTimeInSeconds(5);
    }
    // Fetches the request live once through a plain requester, which keeps the copy.
    void keepCopy(const std::shared_ptr<SnapshotRequest>& request) {
        RequesterOutcomes outcomes;
        requester()->executeLive(request, outcomes.response(), outcomes.error());
        ASSERT_TRUE(outcomes.waitForCount(1));
        ASSERT_TRUE(outcomes.at(0).response);
    }
    RequesterOutcome run(const std::shared_ptr<SnapshotRequest>& request, bool force) {
        RequesterOutcomes outcomes;
        controller_->execute(request, outcomes.response(), outcomes.error(), force);
        EXPECT_TRUE(outcomes.waitForCount(1));
        // A second execution's callback arriving proves the first gave no later second one.
        RequesterOutcomes probe;
        controller_->execute(snapshot("PROBE"), probe.response(), probe.error(), true);
        EXPECT_TRUE(probe.waitForCount(1));
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.size() ? outcomes.at(0) : RequesterOutcome{};
    }
    std::size_t servedFor(const std::string& security) const {
        std::size_t count = 0;
        for (const auto& body : services_->requests()) count += body.find(security) != std::string::npos;
        return count;
    }

    std::shared_ptr<F2DataRequesterController> controller_;
};

TEST_F(DataRequesterControllerTest, FreshCopyIsServedWithoutALiveRequestAndAStaleOneIsRefreshed) {
    EXPECT_EQ(F2DataRequesterController::create(requester())->staleTimeInSeconds(),
              F2DataRequesterController::kDefaultStaleTimeInSeconds);
    auto request = snapshot();
    keepCopy(request);
    ticks(4);
    auto fresh = run(request, false);
    EXPECT_TRUE(fresh.response);
    EXPECT_TRUE(fresh.fromCache);
    EXPECT_EQ(fresh.served(), 1);
    EXPECT_EQ(servedFor("ABC US"), 1u);
    EXPECT_NE(fresh.thread, mainThread_);

    ticks(2);
    auto refreshed = run(request, false);
    EXPECT_TRUE(refreshed.response);
    EXPECT_FALSE(refreshed.fromCache);
    EXPECT_EQ(servedFor("ABC US"), 2u);

    // Forced: live even though the copy is fresh.
    auto forced = run(request, true);
    EXPECT_FALSE(forced.fromCache);
    EXPECT_EQ(servedFor("ABC US"), 3u);
}

TEST_F(DataRequesterControllerTest, LiveFailureFallsBackToTheCopyOrReportsTheError) {
    auto request = snapshot();
    keepCopy(request);
    ticks(6);
    services_->setFault("notice");
    const struct {
        bool force;
        const char* security;
        bool response;
        int code;
    } cases[] = {
        {false, "ABC US", true, -1},  // stale copy, live refused: the copy
        {true, "ABC US", true, -1},   // forced, live refused: the copy
        {false, "XYZ US", false, F2DataRequester::FailCodeGatewayError},  // no copy: the live error
        {true, "XYZ US", false, F2DataRequester::FailCodeGatewayError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.security) + (c.force ? " forced" : ""));
        const auto outcome = run(snapshot(c.security), c.force);
        EXPECT_EQ(outcome.response, c.response);
        EXPECT_EQ(outcome.code, c.code);
        if (c.response) {
            EXPECT_TRUE(outcome.fromCache);
            EXPECT_EQ(outcome.served(), 1);
        }
    }
}

TEST(ServiceRequestTest, BodyKeyFlagsAndReplyHelpers) {
    auto request = F2ServiceRequest::create(337);
    EXPECT_EQ(request->appId(), 337);
    EXPECT_TRUE(request->canGetLiveResponse());
    EXPECT_TRUE(request->canGetOfflineResponse());
    EXPECT_EQ(request->requestKey(), "{}");
    request->setRequestDictionary(platform::Value::dictionary({{"b", 1}, {"a", platform::Value::array({"x"})}}));
    EXPECT_EQ(request->requestKey(), R"({"a":["x"],"b":1})");
    const std::string key = request->requestKey();
    EXPECT_EQ(request->requestData(), platform::Data(key.begin(), key.end()));
    request->setRequestDictionary(platform::Value::dictionary({{"c", true}}));
    EXPECT_EQ(request->requestKey(), R"({"c":true})");
    EXPECT_FALSE(request->responseCacheExpiryTimeInSeconds());

    auto data = [](std::string_view text) { return platform::Data(text.begin(), text.end()); };
    EXPECT_TRUE(F2ServiceRequest::toDictionaryFromData(data(R"({"a":1})")));
    for (const char* notObject : {"[1]", "garbage", "", "\"text\""})
        EXPECT_FALSE(F2ServiceRequest::toDictionaryFromData(data(notObject))) << notObject;

    const struct {
        const char* reply;
        bool locked;
        const char* message;
    } cases[] = {{R"({"errorMarketDataLocked":{"message":"locked A"}})", true, "locked A"},
                 {R"({"errorMarketDataLocked":true,"message":"locked B"})", true, "locked B"},
                 {R"({"errorMarketDataLocked":{}})", true, ""},
                 {R"({"error":"x"})", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto reply = *F2ServiceRequest::toDictionaryFromData(data(c.reply));
        EXPECT_EQ(F2ServiceRequest::isMarketDataLockedResponse(reply), c.locked);
        EXPECT_EQ(F2ServiceRequest::marketDataLockMessageFromResponse(reply), c.message);
    }
}

TEST(AsyncTaskBlockTest, CancelStopsTheBlockAndBothEndPending) {
    auto task = F2AsyncTaskBlock::task();
    EXPECT_TRUE(task->isPending());
    EXPECT_FALSE(task->canceled());
    int runs = 0;
    task->execute([&] { ++runs; });
    task->execute([&] { ++runs; });
    task->execute(nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(task->isPending());
    EXPECT_FALSE(task->canceled());

    auto cancelled = F2AsyncTaskBlock::task();
    std::thread other([&] { cancelled->cancel(); });
    other.join();
    EXPECT_FALSE(cancelled->isPending());
    EXPECT_TRUE(cancelled->canceled());
    cancelled->execute([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(cancelled->isPending());
}

}  // namespace
