/*
 * Builds the fixture for tests that run the alerts data layer against in-process alert and
 * preference services sharing one test gateway. SetUp adds the user and registers a transaction
 * manager over the transport; startManager signs in if needed and builds the alert manager, and
 * stopManager ends it. The other helpers drive the run loop or read back what the manager stores
 * and what the service's queues hold. The stored-alert helpers dereference manager_, so
 * startManager has to run first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/alerts/AlertServices.h"
#include "tests/alerts/DataLayer/StoreTestSupport.h"
#include "tests/dataservices/PrefTestSupport.h"

// The alerts data layer against the test gateway: the demo user's alert queues (owner 1000), the
// alert service, the preferences, and the transaction layer registered for the transport.
namespace alerts_gateway_test {

using namespace DurirUzidido::DataLayer;
using transport_test::waitFor;

class AlertsGatewayTest : public pref_test::PrefGatewayTest {
protected:
    void SetUp() override {
        PrefGatewayTest::SetUp();
        alerts_ = testgateway::AlertServices::install(*gateway_, queues_, prefService_);
        alerts_->addUser(kUser, kOwner);
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    }

    // The manager holds a sender over transport_, so it ends before the transport stops; the base
    // fixture goes last.
    void TearDown() override {
        stopManager();
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        PrefGatewayTest::TearDown();
    }

    // Signs in, makes the manager over the user's synced queues and runs its first stream update.
    void startManager(int priority = 0) {
        // A test that has already called startPrefs keeps its sign-in. The wrapper is needed
        // because a failed ASSERT in a nested call returns from that call alone.
        if (!first_.owner) {
            ASSERT_NO_FATAL_FAILURE(startPrefs());
        }
        manager_ = std::make_shared<Manager>(kOwner, first_.owner->manager(), Tarvo::Sender::create(transport_), ear_);
        manager_->Initialize();
        // Zero means no priority is set, so the manager keeps its own.
        if (priority != 0) manager_->SetGlobalPriority(priority);
        ASSERT_TRUE(waitFor([&] { return !manager_->IsInitializing(); }, 20));
    }

    // The early return lets a test stop the manager itself and TearDown call this again.
    void stopManager() {
        if (!manager_) return;
        manager_->Terminate();
        manager_.reset();
    }

    // Pumps, moving the clock by half-second flushes, until `pred` holds.
    bool settle(const std::function<bool()>& pred, int rounds = 200) {
        // The default 200 rounds advance the clock by up to 200 * 0.5 = 100 seconds before the
        // last check decides.
        for (int i = 0; i < rounds; ++i) {
            if (pred()) return true;
            platform::RunLoop::main().runUntil(pred, 0.05);
            if (pred()) return true;
            platform::RunLoop::main().advance(0.5);
        }
        return pred();
    }

    const Alert* storedAlert(const std::string& alertId) const {
        for (const auto& alert : manager_->DebugGetAlerts()) {
            if (alert.GetAlertId() == alertId) return &alert;
        }
        return nullptr;
    }
    // A duplicate shows here as 2, where storedAlert would return the first match and hide it.
    std::size_t storedCount(const std::string& alertId) const {
        std::size_t n = 0;
        for (const auto& alert : manager_->DebugGetAlerts()) n += alert.GetAlertId() == alertId;
        return n;
    }
    // An absent entry and one with empty enrichment both give an empty string.
    std::string serverEnrichment(const std::string& queue, const std::string& id) const {
        const auto items = queues_->items(kOwner, queue);
        const auto found = items.find(id);
        return found == items.end() ? std::string() : found->second.enrichment;
    }

    std::shared_ptr<testgateway::AlertServices> alerts_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    store_test::ManagerEar ear_;
    std::shared_ptr<Manager> manager_;
};

}  // namespace alerts_gateway_test
