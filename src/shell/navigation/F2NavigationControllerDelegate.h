#pragma once

#include <memory>
#include <optional>

namespace platform::ui {
class ViewController;
}

class F2NavigationController;

// Hears which screen a navigation controller shows. The width answer is optional: no answer
// (nullopt) keeps the controller's present width.
class F2NavigationControllerDelegate {
public:
    virtual ~F2NavigationControllerDelegate() = default;
    virtual void navigationControllerDidShow(F2NavigationController& controller,
                                             const std::shared_ptr<platform::ui::ViewController>& viewController, bool animated) = 0;
    virtual void navigationControllerWillShow(F2NavigationController& controller,
                                              const std::shared_ptr<platform::ui::ViewController>& viewController, bool animated) = 0;
    // The width the controller's view will have once `viewController` is shown.
    virtual std::optional<double> navigationControllerWidth(F2NavigationController& controller,
                                                            const std::shared_ptr<platform::ui::ViewController>& viewController) {
        (void)controller;
        (void)viewController;
        return std::nullopt;
    }
    // Progress (0 to 1) of an interactive transition towards `viewController`.
    virtual void navigationControllerShowing(F2NavigationController& controller,
                                             const std::shared_ptr<platform::ui::ViewController>& viewController, double progress) {
        (void)controller;
        (void)viewController;
        (void)progress;
    }
};
