#pragma once

// Over-the-gateway scaffolding of the data services' tests: a logged-in transport against a test
// gateway (virtual clock, temporary home), with the transaction layer registered for it.

#include <gtest/gtest.h>

#include <memory>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace dataservices_test {

using transport_test::waitFor;

class TransactionLayerScenario : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    }

    void TearDown() override {
        if (transport_) transport_->stop();
        // Late deliveries of the stopped transport find a factory without managers and are dropped.
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<TransactionManagerFactory> factory_;
};

}  // namespace dataservices_test
