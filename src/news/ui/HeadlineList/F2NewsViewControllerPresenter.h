#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// What the news screens adopt so that their items and behaviours present and dismiss screens
// without knowing the screen class (a story screen's device mail composer, the refine screens).
class F2NewsViewControllerPresenter {
public:
    virtual ~F2NewsViewControllerPresenter() = default;
    virtual void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                       std::function<void()> completion = {}) = 0;
    virtual void dismissViewController(bool animated, std::function<void()> completion = {}) = 0;
};
