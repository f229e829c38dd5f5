/*
 * Checks a usage hit from both ends: first the request by itself, with its JSON body, its flags
 * and the server request it yields, then a hit sent through the transaction manager to a demo
 * metrics service that records it. The body tests depend on the process-wide local time zone,
 * which a guard sets for each case. The gateway tests replace the process-wide transaction manager
 * factory, so their set-up and tear-down must stay paired. Delivery is asynchronous, and the
 * recorded hits are read only after a wait.
 */
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include "platform/text/TimeZone.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/info/Radio/RadioMetricTrakRequest.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/EmptyTransactionCallback.h"
#include "testing/gateway/diagnostics/MetricsService.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

// A parse failure is recorded with the reader's message but does not end the test, so the caller's
// checks still run on whatever root holds.
Json::Value parse(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    return root;
}

// Sets the process-wide local zone for the length of a scope. The destructor clears the setting
// and does not bring back an earlier one, so guards must not be nested: the end of the inner one
// would also undo the outer one.
class ZoneGuard {
public:
    explicit ZoneGuard(int secondsEast) { platform::text::TimeZone::setLocal(platform::text::TimeZone::forSecondsFromGMT(secondsEast)); }
    ~ZoneGuard() { platform::text::TimeZone::setLocal(std::nullopt); }
};

}  // namespace

// The hit's body per case: one entry with its id, one hit with the time (in the device's zone,
// its offset written as ±hh:mm) and a count of 1, for an iPhone; persistent, sent once.
TEST(RadioTrakTest, BodiesIdsAndTimes) {
    // The fraction .25 is exact in binary, so the expected ".250" does not hang on rounding.
    const platform::Date at(1552555800.25);  // 2019-03-14 09:30:00.250 UTC
    struct Case {
        bool found;
        int zone;
        std::string id, time;
    };
    // All three cases are the same instant. An offset of 7200 seconds moves 09:30 to 11:30, and
    // -18000 seconds moves it to 04:30; the fraction stays as it is.
    for (const Case& c : {Case{true, 0, "TRAK_766914", "2019-03-14T09:30:00.250+00:00"},
                          Case{false, 7200, "TRAK_766912", "2019-03-14T11:30:00.250+02:00"},
                          Case{true, -5 * 3600, "TRAK_766914", "2019-03-14T04:30:00.250-05:00"}}) {
        // The guard stands before the request and lasts for the whole pass, so the zone holds both
        // when the request is created and when its body is read.
        ZoneGuard zone(c.zone);
        auto request = RadioMetricTrakRequest::create(c.found ? RadioMetricTrakRequest::kAppFoundId : RadioMetricTrakRequest::kAppNotFoundId, at);
        const Json::Value body = parse(request->body());
        EXPECT_EQ(request->body().find('\n'), std::string::npos);
        // On a const value JsonCpp answers a missing member with null and adds nothing, so a body
        // of the wrong shape shows up as failed comparisons below.
        const Json::Value& entry = body["TrakHitRequest"]["trakEntry"][0];
        EXPECT_EQ(body["TrakHitRequest"]["trakEntry"].size(), 1u);
        EXPECT_EQ(entry["id"].asString(), c.id);
        EXPECT_EQ(entry["hits"].size(), 1u);
        EXPECT_EQ(entry["hits"][0]["time"].asString(), c.time);
        EXPECT_EQ(entry["hits"][0]["noHits"].asInt(), 1);
        EXPECT_EQ(body["TrakHitRequest"]["deviceType"].asString(), "iPhone");
    }
    auto request = RadioMetricTrakRequest::createRequestForSonavoxAppNotFound();
    EXPECT_TRUE(request->isPersistent());
    EXPECT_EQ(request->getPersistentRequestType(), "TrakHitRequest");
    EXPECT_FALSE(request->isCachable());
    EXPECT_EQ(request->cacheRefreshTime(), -1);
    // A request for a server type it does not serve gives null; the type name on the next line
    // gives the real one.
    EXPECT_FALSE(request->getServerRequest("other"));
    // The cast gives null for a missing request as well as for one of another class, and the
    // assertion stops the test before it is used.
    auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(request->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(server);
    EXPECT_EQ(server->getAppId(), 301);
    EXPECT_TRUE(server->flagOnce());
    // The serialised form is as long as the body, so no terminator or length prefix is added to
    // it.
    EXPECT_EQ(server->serialise()->numBytes(), static_cast<int>(request->body().size()));
}

// A hit sent through the transaction manager reaches the demo metrics service, which records it.
class RadioTrakGatewayTest : public transport_test::GatewayScenario {
protected:
    // The base set-up runs first because the service is installed on its gateway. A failed login
    // returns from here before the factory is touched, yet tear-down still runs, which is why that
    // checks the transport before stopping it.
    void SetUp() override {
        GatewayScenario::SetUp();
        service_ = testgateway::MetricsService::install(*gateway_);
        ASSERT_TRUE(login());
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    }
    // The gateway gets time to finish its open work before the transport stops. The factory from
    // set-up is then replaced so that it is not left to later tests, and the service is released
    // before the base class tears down.
    void TearDown() override {
        transport_test::waitFor([&] { return gateway_->isQuiet(); }, 5);
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        service_.reset();
        GatewayScenario::TearDown();
    }
    std::shared_ptr<testgateway::MetricsService> service_;
};

TEST_F(RadioTrakGatewayTest, HitReachesTheMetricsService) {
    auto* manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->startTransaction(RadioMetricTrakRequest::createRequestForSonavoxAppFound(), EmptyTransactionCallback::create(), true,
                                          true, false, true, 3000));
    // A true result from startTransaction does not mean that the hit has arrived, so the test
    // waits for the service to record it.
    ASSERT_TRUE(transport_test::waitFor([&] { return !service_->hits().empty(); }));
    const auto hits = service_->hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].id, "TRAK_766914");
    EXPECT_EQ(hits[0].meta, "TrakHitRequest");
    EXPECT_EQ(hits[0].count, 1);
    EXPECT_EQ(hits[0].deviceType, "iPhone");
    EXPECT_EQ(service_->invalidRequests(), 0);
}
