#pragma once

// The transaction layer of a signed-in session, for tests that drive features over a transport:
// a fresh factory over the test home's databases with the gateway's manager registered, as the
// sign-in run level makes it.

#include <memory>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace transport_test {

class TransactionLayer {
public:
    explicit TransactionLayer(const std::shared_ptr<TarvoTransport>& transport) {
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    }
    // Stop the transport first. What it still delivers late then finds a factory without managers
    // and is dropped, as after log-off.
    ~TransactionLayer() {
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
    }
    TransactionLayer(const TransactionLayer&) = delete;
    TransactionLayer& operator=(const TransactionLayer&) = delete;

    TransactionManagerFactory& factory() { return *factory_; }
    // Deletes the managers, as log-off does: their transactions go without results.
    void signOff() { factory_->deleteAllInstances(); }

private:
    std::shared_ptr<TransactionManagerFactory> factory_;
};

}  // namespace transport_test
