/*
 * Forwards the transaction layer's market-data lock questions and notices to the lock manager, and
 * does without one if none was given.
 */
#include "src/startup/Auth/CocoaTransactionManagerMarketDataAdapter.h"

#include "platform/dispatch/Queue.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"

CocoaTransactionManagerMarketDataAdapter::CocoaTransactionManagerMarketDataAdapter(
    std::shared_ptr<F2MarketDataLockManager> lockManager)
    : lockManager_(std::move(lockManager)) {}

// Without a manager the answer is no retry.
bool CocoaTransactionManagerMarketDataAdapter::shouldRetryMarketDataTransactions() {
    return lockManager_ && lockManager_->shouldRetryMarketDataTranasactions();
}

// Reports 0 when there is no manager.
int CocoaTransactionManagerMarketDataAdapter::intervalSinceLastLockRequested() {
    return lockManager_ ? static_cast<int>(lockManager_->intervalSinceLastLockRequested()) : 0;
}

void CocoaTransactionManagerMarketDataAdapter::notifyNeedsMarketDataLock(const std::string& message) {
    if (!lockManager_) return;
    // The block owns its manager reference and message copy, so both outlast this adapter and the
    // caller.
    platform::dispatch::Queue::main()->async(
        [manager = lockManager_, message] { manager->marketDataLockRequired(std::optional<std::string>(message)); });
}
