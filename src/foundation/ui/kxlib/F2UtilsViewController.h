#pragma once

#include <memory>
#include <string_view>

namespace platform::ui {
class ViewController;
}

// Additions to view controllers: finding ancestors and the controller that decides rotation.
// Null in, null out. Main thread only.
namespace F2Utils {

// The nearest ancestor (parent, its parent, ...) of that class or a subclass (by class name).
std::shared_ptr<platform::ui::ViewController> parentViewControllerOfClass(
    const std::shared_ptr<platform::ui::ViewController>& controller, std::string_view className);
// The parent, or the controller itself when it has none (one step up, not the top).
std::shared_ptr<platform::ui::ViewController> topParentViewControllerNotNil(
    const std::shared_ptr<platform::ui::ViewController>& controller);
// topParentViewControllerNotNil of the parent: the grandparent, else the parent; null without one.
std::shared_ptr<platform::ui::ViewController> topParentViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller);
// Follows the presented controllers while the next is not being dismissed; the last one reached
// (the controller itself when it presents nothing).
std::shared_ptr<platform::ui::ViewController> topPresentedViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller);
// topPresentedViewController; when that is a navigation controller with a top controller, that
// one instead.
std::shared_ptr<platform::ui::ViewController> viewControllerForRotationDelegation(
    const std::shared_ptr<platform::ui::ViewController>& controller);

}  // namespace F2Utils
