#pragma once

#include <string>

// Where the lock managers record usage events: the session's metrics facade implements it
// (`logUsageEventWithType:eventName:eventArg:`); the market-data run level sets it while it is
// on the stack.
class F2UsageEventRecorder {
public:
    // Usage categories the lock managers use.
    static constexpr int kUsageEventTypeInactivity = 2;  // "INACTIVITY"
    static constexpr int kUsageEventTypeMarketData = 4;  // "MARKET_DATA"

    virtual ~F2UsageEventRecorder() = default;
    virtual void logUsageEventWithType(int type, const std::string& eventName, const std::string& eventArg) = 0;
};
