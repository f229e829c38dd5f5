#pragma once

// Over-the-gateway scaffolding of the news tests: a logged-in transport against a test gateway with
// the news services (virtual clock, temporary home), the user's data requester and news database.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace news_test {

using transport_test::waitFor;

class NewsGatewayScenario : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;

    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::NewsServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        dataRequester_ = F2DataRequester::create(transport_, owner_);
        newsDatabase_ = F2KeyValueDatabase::create(kOwner, owner_, F2KeyValueDatabaseContextNews);
    }
    void TearDown() override {
        newsDatabase_.reset();
        dataRequester_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<testgateway::NewsServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2DataRequester> dataRequester_;
    std::shared_ptr<F2KeyValueDatabase> newsDatabase_;
};

}  // namespace news_test
