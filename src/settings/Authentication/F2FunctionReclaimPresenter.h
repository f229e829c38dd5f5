#pragma once

#include <memory>

class F2PasswordEntryScreen;

// Shows the unlock screen of a function locked for inactivity (the user view presents it
// modally, animated). Set on the function lock manager by the user view when it is made.
class F2FunctionReclaimPresenter {
public:
    virtual ~F2FunctionReclaimPresenter() = default;
    virtual void showFunctionReclaimViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) = 0;
};
