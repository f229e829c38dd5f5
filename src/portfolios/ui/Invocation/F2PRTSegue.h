#pragma once

#include <memory>
#include <string>

class F2Segue;

// The segues of the Portfolios app: its launch (the portfolio list, on a stack not set up yet) and
// one portfolio by view key and title (the detail on the pad, pushed on the phone).
class F2PRTSegue {
public:
    static std::shared_ptr<F2Segue> segue();
    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2Segue> prtWithKey(const std::string& viewKey, const std::string& title);
};
