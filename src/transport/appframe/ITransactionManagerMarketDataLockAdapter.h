#pragma once

#include <string>

// How the transaction manager asks the market-data lock handling of the session what to do with a
// reply refused because the user's market data is locked (code -5). The session's implementation
// is set on the gateway's manager at sign-in and removed at log-off.
class ITransactionManagerMarketDataLockAdapter {
public:
    virtual ~ITransactionManagerMarketDataLockAdapter() = default;

    // True: the manager sends the same request again and delivers no result for now.
    virtual bool shouldRetryMarketDataTransactions() = 0;
    // Whole seconds since the lock was last requested (for a log line only).
    virtual int intervalSinceLastLockRequested() = 0;
    // The lock is needed; the result then reaches its callback with -5.
    virtual void notifyNeedsMarketDataLock(const std::string& message) = 0;
};
