// Whether a quote may show the analyst recommendations: the security kinds, the components
// replies (read on the main thread only), the requests the questions send, and the app.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "platform/dispatch/Queue.h"
#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/markets/MonSv/F2MonSvComponentService.h"
#include "src/markets/MonSv/F2MonSvComponentServiceDelegate.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/gateway/analysts/AnalystServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using platform::Value;
using transport_test::waitFor;

Value reply(const std::string& json) { return platform::JsonSerialization::parse(json); }

const char* const kGroupWithANR = R"({"components":[{"componentId":"WB"},{"componentId":"","components":[{"componentId":"SOVR"},{"componentId":"ANR"}]}]})";
const char* const kGroupWithoutANR = R"({"components":[{"componentId":"","components":[{"componentId":"SOVR"}]}]})";

TEST(ANRAvailabilityTest, SecurityKindsBeforeAndAfterTheReplies) {
    struct Case {
        const char* security;
        int type;
        bool once;  // the answer once a reply listed "ANR"
    };
    const Case cases[] = {
        {"ABC US Equity", 2, true},  {"ABC US Equity", 3, false}, {"ABC US Equity", 4, true}, {"SPX Index", 4, true},
        {"SPX Index", 2, false},     {"ABC US", 2, false},        {"ABC US Equity", 0, false}, {"abc us equity", 2, true},
        {"EUR Curncy", 2, false},    {"", 4, true},
    };
    auto helper = F2ANRIsAvailableHelper::create(nullptr);
    for (const auto& c : cases) EXPECT_FALSE(helper->isANRAvailable(false, c.security, c.type)) << c.security << " " << c.type;
    helper->didGetComponentsReponse(reply(kGroupWithoutANR));
    EXPECT_TRUE(helper->hasReceivedSuccessResponse());
    for (const auto& c : cases) EXPECT_FALSE(helper->isANRAvailable(false, c.security, c.type)) << c.security << " " << c.type;
    helper->didGetComponentsReponse(reply(kGroupWithANR));
    for (const auto& c : cases) {
        EXPECT_EQ(helper->isANRAvailable(false, c.security, c.type), c.once) << c.security << " " << c.type;
        EXPECT_EQ(helper->isANRAvailable(true, c.security, c.type), c.once) << c.security << " " << c.type;
    }
    // The two-argument form only refreshes.
    EXPECT_FALSE(helper->isANRAvailable(true, "ABC US Equity"));
    // A later reply without "ANR", and failures, change nothing.
    helper->didGetComponentsReponse(reply(kGroupWithoutANR));
    helper->didEncounterError("Could not obtain components", 0);
    EXPECT_TRUE(helper->isANRAvailable(false, "ABC US Equity", 2));
}

TEST(ANRAvailabilityTest, OnlyAGroupListingExactlyANREnables) {
    const std::pair<const char*, bool> cases[] = {
        {kGroupWithANR, true},
        {R"({"components":[{"components":[{"componentId":"ANR"}]}]})", true},  // a group without an id
        {R"({"components":[{"componentId":"ANR"}]})", false},                    // top level
        {R"({"components":[{"componentId":"","components":[{"componentId":"anr"}]}]})", false},
        {R"({"components":[{"componentId":"X","components":[{"componentId":"ANR"}]}]})", false},
        {R"({"components":[{"componentId":""},{"componentId":"","components":[{"componentId":"ANR"}]}]})", true},
        {R"({"components":"ANR"})", false},
        {R"({})", false},
    };
    for (const auto& [json, enabled] : cases) {
        auto helper = F2ANRIsAvailableHelper::create(nullptr);
        helper->didGetComponentsReponse(reply(json));
        EXPECT_EQ(helper->isANREnabled(), enabled) << json;
        EXPECT_TRUE(helper->hasReceivedSuccessResponse()) << json;
    }
}

// Hops its one answer to the main queue: once it is heard there, every reply the gateway sent
// before it has been read, and every hop queued before it has run.
class Marker : public F2MonSvComponentServiceDelegate {
public:
    void didGetComponentsReponse(const Value&) override { hop(); }
    void didEncounterError(const std::string&, int) override { hop(); }
    std::shared_ptr<bool> heard = std::make_shared<bool>(false);

private:
    void hop() {
        platform::dispatch::Queue::main()->async([heard = heard] { *heard = true; });
    }
};

class ANRAvailabilityGatewayTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 3480;
    static constexpr std::int64_t kOtherOwner = 3481;
    void SetUp() override {
        GatewayScenario::SetUp();
        monitor_ = testgateway::MonitorServices::install(*gateway_);
        analysts_ = testgateway::AnalystServices::install(monitor_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        shared_ = requester();
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOtherOwner);
        shared_.reset();
        owner_.reset();
        GatewayScenario::TearDown();
    }
    std::shared_ptr<F2DataRequester> requester() { return F2DataRequester::create(transport_, owner_); }
    std::size_t probes() const { return monitor_->requestsOfKind("components").size(); }
    // Sends a live components request of its own through the shared requester (after whatever it
    // sent before, and answered after those) and waits for its answer on the main thread;
    // returns the probes sent before it.
    std::size_t drain() {
        auto marker = std::make_shared<Marker>();
        auto service = F2MonSvComponentService::create(shared_, marker);
        service->requestComponentsWithSecurity(std::string("MARKER"), true);
        EXPECT_TRUE(waitFor([&] { return *marker->heard; }));
        return probes() - 1;
    }

    std::shared_ptr<testgateway::MonitorServices> monitor_;
    std::shared_ptr<testgateway::AnalystServices> analysts_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2DataRequester> shared_;
};

TEST_F(ANRAvailabilityGatewayTest, ProbeSecurityAndQuestionsThatAskAgain) {
    using Script = testgateway::MonitorServices::Script;
    monitor_->setScript("components", Script::Error);
    auto helper = F2ANRIsAvailableHelper::create(shared_);
    EXPECT_EQ(drain(), 1u);
    EXPECT_EQ(monitor_->requestsOfKind("components")[0], R"({"componentsRequest":{"capabilities":["SOVR"],"security":"IBM US Equity"}})");
    // After a failure, every question asks again, whatever the security, for the probe.
    EXPECT_FALSE(helper->isANRAvailable(false, "XYZ US Equity", 2));
    EXPECT_EQ(drain(), 3u);
    EXPECT_EQ(monitor_->requestsOfKind("components")[2], monitor_->requestsOfKind("components")[0]);
    monitor_->setScript("components", Script::Normal);
    EXPECT_FALSE(helper->isANRAvailable(false, "XYZ US Equity", 2));  // the reply is read after the question
    ASSERT_TRUE(waitFor([&] { return helper->isANREnabled(); }));
    EXPECT_TRUE(helper->isANRAvailable(false, "XYZ US Equity", 2));
    // Answered: a question without force sends nothing; one with force does.
    const std::size_t sent = probes();
    EXPECT_TRUE(helper->isANRAvailable(false, "ABC US Equity", 4));
    EXPECT_EQ(drain(), sent);
    EXPECT_FALSE(helper->isANRAvailable(true, "ABC US Equity"));
    EXPECT_EQ(drain(), sent + 2);
    EXPECT_EQ(monitor_->requestsOfKind("components")[sent + 1], monitor_->requestsOfKind("components")[0]);
}

TEST_F(ANRAvailabilityGatewayTest, StoredReplyCountsAtOnceAndAWithdrawnComponentStaysSeen) {
    {
        auto first = F2ANRIsAvailableHelper::create(requester());
        ASSERT_TRUE(waitFor([&] { return first->isANREnabled(); }));
    }
    // A new helper whose requester holds the stored reply: enabled inside its first request.
    auto helperRequester = requester();
    auto helper = F2ANRIsAvailableHelper::create(helperRequester);
    EXPECT_TRUE(helper->isANREnabled());
    EXPECT_TRUE(helper->isANRAvailable(false, "ABC US Equity", 2));
    ASSERT_TRUE(waitFor([&] { return probes() == 2; }));  // its live request as well

    analysts_->setOffered(false);
    // Another user of the same service: nothing stored, the live reply lacks the component.
    auto otherOwner = KXATarvoManager::create(kOtherOwner, kUser, transport_);
    const std::size_t sent = probes();
    auto withdrawn = F2ANRIsAvailableHelper::create(F2DataRequester::create(transport_, otherOwner));
    EXPECT_TRUE(helper->isANRAvailable(true, "ABC US Equity", 2));  // asks again, live only
    ASSERT_TRUE(waitFor([&] { return withdrawn->hasReceivedSuccessResponse() && probes() == sent + 2; }))
        << probes() << " " << sent << " " << withdrawn->hasReceivedSuccessResponse();
    EXPECT_FALSE(withdrawn->isANREnabled());
    EXPECT_FALSE(withdrawn->isANRAvailable(false, "ABC US Equity", 2));
    // The helper that saw it keeps it for the login, after a reply without it.
    auto marker = std::make_shared<Marker>();
    auto service = F2MonSvComponentService::create(helperRequester, marker);
    service->requestComponentsWithSecurity(std::string("MARKER"), true);
    ASSERT_TRUE(waitFor([&] { return *marker->heard; }));
    EXPECT_TRUE(helper->isANRAvailable(false, "ABC US Equity", 2));
}

TEST_F(ANRAvailabilityGatewayTest, AppAnswersThroughItsTestAndStaysEnabled) {
    auto context = F2UserContext::create({.transport = transport_, .tarvoManager = owner_}, {.appClasses = F2AppClassRegistry::create()});
    auto app = std::make_shared<F2ANRApp>(context);
    EXPECT_EQ(F2ANRApp::appId(), 348);
    EXPECT_EQ(app->name(), "ANR");
    EXPECT_EQ(app->userDescription(), "ANR");
    EXPECT_TRUE(app->isEnabled());
    ASSERT_TRUE(waitFor([&] { return app->availability()->isANREnabled(); }));
    EXPECT_TRUE(app->isAvailable(false, "ABC US Equity", 2));
    EXPECT_FALSE(app->isAvailable(false, "ABC US Index", 2));
    EXPECT_FALSE(app->isAvailable(true, "ABC US Equity"));
    // Without a transport the app has no service to ask: a forced question neither fails nor finds an answer.
    auto offline = std::make_shared<F2ANRApp>(F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()}));
    EXPECT_FALSE(offline->isAvailable(true, "ABC US Equity", 4));
}

}  // namespace
