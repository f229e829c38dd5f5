#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The market-data policy the transaction layer asks (through the session's adapter) what to do
// with a reply refused because market data is locked (-5).
class MarketDataLockProvider {
public:
    virtual ~MarketDataLockProvider() = default;

    // True: resend the request instead of delivering the refusal (market data was just acquired
    // and the refusal was already in flight).
    virtual bool shouldRetryMarketDataTranasactions() = 0;
    // Whole seconds since the lock status last changed (for the retry's log line).
    virtual std::int64_t intervalSinceLastLockRequested() = 0;
    // The server says market data is locked, with the reply's text as the reclaim prompt.
    virtual void marketDataLockRequired(const std::optional<std::string>& prompt) { (void)prompt; }
};
