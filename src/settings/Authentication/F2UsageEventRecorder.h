#pragma once

#include <string>

// Where the lock managers record usage events: the session's metrics facade implements it
// (`logUsageEventWithType:eventName:eventArg:`); the market-data run level sets it while it is
// on the stack.
class F2UsageEventRecorder {
public:
    // The usage category of the market-data lock's events.
    static constexpr int kUsageEventTypeMarketData = 4;  // "MARKET_DATA"

    virtual ~F2UsageEventRecorder() = default;
    virtual void logUsageEventWithType(int type, const std::string& eventName, const std::string& eventArg) = 0;
};
