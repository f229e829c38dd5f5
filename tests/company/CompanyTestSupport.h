#pragma once

// Over-the-gateway scaffolding of the company tests: a logged-in transport against a test gateway
// with the filings and management services (virtual clock, temporary home) and the user's data
// requester.

#include <gtest/gtest.h>

#include <memory>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "testing/gateway/company/FilingsServices.h"
#include "testing/gateway/company/ManagementServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace company_test {

using transport_test::waitFor;

class CompanyGatewayScenario : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;

    void SetUp() override {
        GatewayScenario::SetUp();
        filings_ = testgateway::FilingsServices::install(*gateway_);
        management_ = testgateway::ManagementServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        dataRequester_ = F2DataRequester::create(transport_, owner_);
    }
    void TearDown() override {
        dataRequester_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<testgateway::FilingsServices> filings_;
    std::shared_ptr<testgateway::ManagementServices> management_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2DataRequester> dataRequester_;
};

}  // namespace company_test
