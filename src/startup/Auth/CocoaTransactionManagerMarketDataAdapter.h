#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"

class F2MarketDataLockManager;

// The transaction layer's market-data policy over the session's lock manager.
class CocoaTransactionManagerMarketDataAdapter : public ITransactionManagerMarketDataLockAdapter {
public:
    explicit CocoaTransactionManagerMarketDataAdapter(std::shared_ptr<F2MarketDataLockManager> lockManager);
    bool shouldRetryMarketDataTransactions() override;
    int intervalSinceLastLockRequested() override;
    // Hands the message to the lock manager on the main thread, without waiting.
    void notifyNeedsMarketDataLock(const std::string& message) override;

private:
    std::shared_ptr<F2MarketDataLockManager> lockManager_;
};
