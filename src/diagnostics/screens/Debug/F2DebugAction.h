#pragma once

#include <functional>
#include <memory>
#include <string>

// One row of the developer menu: its text and what choosing it calls. The target is held weakly:
// a row outliving its screen does nothing.
class F2DebugAction {
public:
    using Invocation = std::function<void()>;

    template <typename Target>
    static std::shared_ptr<F2DebugAction> debugTitle(std::string title, const std::shared_ptr<Target>& target,
                                                     void (Target::*action)()) {
        std::weak_ptr<Target> weak = target;
        return initWithTitle(std::move(title), [weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
    }
    static std::shared_ptr<F2DebugAction> initWithTitle(std::string title, Invocation invocation) {
        return std::make_shared<F2DebugAction>(std::move(title), std::move(invocation));
    }

    F2DebugAction(std::string title, Invocation invocation) : title_(std::move(title)), invocation_(std::move(invocation)) {}

    const std::string& title() const { return title_; }
    void invoke() const {
        if (invocation_) invocation_();
    }

private:
    std::string title_;
    Invocation invocation_;
};
