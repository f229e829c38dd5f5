#pragma once

// The metrics against the test gateway's metrics service: a logged-in transport with the
// transaction layer of a signed-in session, and a facade in the scenario's home.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "testing/gateway/diagnostics/MetricsService.h"
#include "tests/transport/TarvoTransportTestSupport.h"
#include "tests/transport/TransactionLayerTestSupport.h"

namespace diagnostics_test {

class MetricsTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        service_ = testgateway::MetricsService::install(*gateway_);
        layer_ = std::make_unique<transport_test::TransactionLayer>(transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        metrics_.reset();
        if (transport_) transport_->stop();
        layer_.reset();
        GatewayScenario::TearDown();
    }

    void launch() {
        metrics_.reset();
        metrics_ = F2Metrics::initWithUserTransport(transport_, nullptr, std::string(32, '\x42'));
        metrics_->waitForQueue();
    }
    F2Metric::MetricDatabase& database() { return metrics_->manager()->database(); }
    // Kicks the senders and waits until no event is in flight any more and `done` holds.
    bool kickAndWait(const std::function<bool()>& done) {
        metrics_->kickTimerUpdate();
        metrics_->waitForQueue();
        return transport_test::waitFor([&] { return done() && database().countWithStatus(F2Metric::InFlight) == 0; });
    }
    bool reconnect() {
        for (int i = 0; i < 60 && !transport_->isReadyForRequests(); ++i) tick();
        return transport_->isReadyForRequests();
    }

    std::unique_ptr<transport_test::TransactionLayer> layer_;
    std::shared_ptr<testgateway::MetricsService> service_;
    std::shared_ptr<F2Metrics> metrics_;
};

}  // namespace diagnostics_test
