/*
 * Gives mail screen tests a fixture that joins a gateway, a transaction manager and a screen
 * harness. SetUp creates the harness before the gateway, and TearDown destroys it last. Subclasses
 * choose the device by overriding deviceOptions.
 */
#pragma once

#include <memory>

#include "../MailGatewayTestSupport.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/harness/ScreenHarness.h"

namespace mail_test {

// The mail gateway behind a screen: the device (phone or pad) on the wall clock, the transaction
// manager over the same transport (for photos), the people photo service.
class MailScreenTest : public MailGatewayTest {
protected:
    virtual testing_support::ScreenHarness::Options deviceOptions() const { return testing_support::ScreenHarness::Options::phone(); }

    void SetUp() override {
        auto options = deviceOptions();
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        MailGatewayTest::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        // Must follow the gateway's SetUp, which provides the transport used here.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        TransactionManagerFactory::getFactory()->createInstance(
            std::make_unique<TransactionServerAppframeTransport>(transport_));
    }

    void TearDown() override {
        MailGatewayTest::TearDown();
        // Replaces the factory whose instance uses this test's transport, so the next test does
        // not meet it.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        harness_.reset();
    }

    // Runs the harness until the condition holds; false means the time ran out, so wrap it in an
    // assertion where later steps depend on it.
    bool waitFor(const std::function<bool()>& pred, double seconds = 10) { return harness_->runUntil(pred, seconds); }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
};

}  // namespace mail_test
