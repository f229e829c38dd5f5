/*
 * Extends the inherited scenario with both demo services and one owner, which each requester()
 * call combines with the same transport into a new data requester. The services go onto the
 * gateway before the login, and a failed login ends the set-up.
 */
#pragma once

// The economic data against the test gateway: a logged-in transport with the demo historical
// data (355) and economic event (356) services.

#include <memory>

#include "src/analysts/history/F2MobHstRtCore.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "testing/gateway/analysts/HistoricalDataServices.h"
#include "testing/gateway/economic/EconomicEventServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace economic_test {

using dataservices_test::waitFor;

class EconomicScenario : public dataservices_test::TransactionLayerScenario {
protected:
    static constexpr std::int64_t kOwner = 3566;

    void SetUp() override {
        // Comes first because the lines below use the gateway and transport that the base scenario
        // provides.
        TransactionLayerScenario::SetUp();
        history_ = testgateway::HistoricalDataServices::install(*gateway_);
        events_ = testgateway::EconomicEventServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        // The owner number is the same for every test, so replies left in its databases could
        // answer the next test's first request.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    std::shared_ptr<F2DataRequester> requester() { return F2MobHstRtCore::makeDataRequester(transport_, owner_); }

    std::shared_ptr<testgateway::HistoricalDataServices> history_;
    std::shared_ptr<testgateway::EconomicEventServices> events_;
    std::shared_ptr<KXATarvoManager> owner_;
};

}  // namespace economic_test
