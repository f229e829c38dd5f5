#pragma once

// What the company-data requester tells about the market-data lock after a live reply; the user's
// lock manager is bound to it when the market-data services start.
class F2NewsMarketDataLockListener {
public:
    virtual ~F2NewsMarketDataLockListener() = default;
    virtual void setLockStatusToAcquired() = 0;
    virtual void marketDataLockRequired() = 0;
};
