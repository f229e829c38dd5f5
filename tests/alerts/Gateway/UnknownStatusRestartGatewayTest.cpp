#include <gtest/gtest.h>

#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionManager.h"
#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"

// The status of an entry outside the store is a persistent request: one the service did not
// answer survives a restart and goes out once more, then leaves the queue.

namespace {

using namespace alerts_gateway_test;

TEST_F(AlertsGatewayTest, UnansweredStatusOfAnUnknownEntrySurvivesARestart) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    alerts_->setScript("UpdateNotifyStatusRequest", testgateway::AlertServices::Script::Silent);
    Alert pushed("ALRT-7777", {0, 0}, store_test::market("7A7A", 1));
    manager_->InteractedWithAlert(nullptr, pushed);
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 1; }));
    const auto queued = [&] { return factory_->getInstance()->getPersistentRequestManager()->getQueuedRequests().size(); };
    EXPECT_EQ(queued(), 1u);

    // The application stops and starts again over the same home: a new transaction layer replays it.
    stopManager();
    alerts_->setScript("UpdateNotifyStatusRequest", testgateway::AlertServices::Script::Normal);
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    factory_ = TransactionManagerFactory::getFactory();
    factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    EXPECT_EQ(queued(), 1u);
    factory_->getInstance()->onTransportConnected();
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 2 && queued() == 0; }));
    // The replay carries the same body.
    const auto requests = alerts_->requests();
    const auto names = alerts_->requestNames();
    std::vector<std::string> statuses;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "UpdateNotifyStatusRequest") statuses.push_back(requests[i]);
    }
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0], statuses[1]);
    EXPECT_NE(statuses[0].find(R"("id":"ALRT-7777","isInteracted":true)"), std::string::npos) << statuses[0];
    platform::RunLoop::main().runFor(0.3);
    EXPECT_EQ(alerts_->countRequests("UpdateNotifyStatusRequest"), 2u);
}

}  // namespace
