#pragma once

class F2MarketDataSource;
class F2ViewLibViewController;

class F2ViewLibViewControllerDelegate {
public:
    virtual ~F2ViewLibViewControllerDelegate() = default;
    // After each data update of the screen's grid.
    virtual void newDataAvailableForViewController(F2ViewLibViewController& screen, F2MarketDataSource& dataSource) = 0;
};
