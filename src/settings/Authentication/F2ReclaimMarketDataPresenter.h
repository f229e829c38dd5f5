#pragma once

#include <memory>

class F2PasswordEntryScreen;

// Shows the password screen of a market-data reclaim (the user view presents it modally,
// animated). Set on the market-data lock manager by the user view when it is made.
class F2ReclaimMarketDataPresenter {
public:
    virtual ~F2ReclaimMarketDataPresenter() = default;
    virtual void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) = 0;
};
