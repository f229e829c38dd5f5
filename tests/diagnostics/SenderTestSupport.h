#pragma once

// The diagnostics sender against the test gateway's log service: a logged-in transport, the
// transaction layer, a provider with files in the scenario's home.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/diagnostics/LogService.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace diagnostics_test {

class SenderTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        console_ = std::make_shared<ConsoleRecorder>();
        KXLog::setLoggingProvider(console_);
        logService_ = testgateway::LogService::install(*gateway_);
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        ASSERT_TRUE(login());
        provider_ = std::make_shared<DiagnosticsProvider>(
            DiagnosticsProvider::DeviceStrings{"3.1.4", "KXA iPhone", "Linux (x86_64)", "Linux (6.1)"});
        provider_->updateEnabledState();
        sender_ = DiagnosticsSender::initWithDefaultDiagnosticsProvider(provider_);
        transport_->addStateObserver(sender_);
    }

    void TearDown() override {
        sender_.reset();
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        KXLog::setLoggingProvider(nullptr);
        GatewayScenario::TearDown();
    }

    std::size_t uploadCount() { return logService_->uploads().size(); }
    // Waits until the service holds `count` uploads and the sender has handled every reply.
    bool waitForUploads(std::size_t count) {
        return transport_test::waitFor([&] { return uploadCount() >= count && sender_->pendingUploads() == 0; });
    }
    std::size_t fileCount(int category) {
        std::vector<std::string> names;
        provider_->files(category, names);
        return names.size();
    }
    // One file in each category: a crash report, general and transport lines.
    void writeOneFileEach() {
        provider_->logCrash("Crash Info:\nType: C++Exception");
        provider_->logGeneral(LogLevelType::INFO, "general line");
        provider_->logTransport("transport line");
        provider_->flush();
    }

    std::shared_ptr<ConsoleRecorder> console_;  // the diagnostics core's console lines
    std::shared_ptr<testgateway::LogService> logService_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<DiagnosticsProvider> provider_;
    std::shared_ptr<DiagnosticsSender> sender_;
};

}  // namespace diagnostics_test
