#pragma once

#include <functional>
#include <memory>
#include <string>

class F2TableViewCellSwipeButton;

// A title and what choosing it does; swipe buttons are built from actions.
class F2TableViewCellAction {
public:
    using Block = std::function<void(F2TableViewCellSwipeButton&)>;

    static std::shared_ptr<F2TableViewCellAction> action() { return std::make_shared<F2TableViewCellAction>(); }

    std::string title;
    Block block;
};
