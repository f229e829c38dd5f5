/*
 * Joins two directions of traffic in one class: callers push, pop, set or present screens through
 * the F2AppStackController interface, and a navigation controller can report back through
 * NavigationControllerDelegate before and after it shows a screen. Changes of a stack item come in
 * by a third way, stackItemDidUpdate, which the item calls straight from its setters.
 */
#pragma once

#include <memory>

#include "platform/ui/NavigationControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"

namespace platform::ui {
class NavigationController;
}

// The default app stack: one platform navigation controller fills the stack's view and holds all
// the app's screens. Every context names that one navigation; the top screen's item is presented
// as the master item (no detail item); modal screens use the platform's presentation.
class F2AppStackControllerPhone : public F2AppStackController, public platform::ui::NavigationControllerDelegate {
public:
    static constexpr const char* kRotateToPortraitMessage = "Please rotate device to portrait orientation.";
    static constexpr double kFadeDuration = 0.15;

    static std::shared_ptr<F2AppStackControllerPhone> create(const std::shared_ptr<F2App>& app,
                                                             const std::shared_ptr<F2UserContext>& userContext);
    F2AppStackControllerPhone(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext);

    // Returns a reference to the member, null until a navigation is assigned. Copy the shared_ptr
    // if the navigation has to outlive this stack.
    const std::shared_ptr<platform::ui::NavigationController>& navigationController() const { return m_navigationController; }

    void loadView() override;
    void viewDidLoad() override;
    void presentStackItems() override;
    void presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) override;
    // Runs inside the setter that changed the item, with the new value already stored. Changing
    // the same item from here re-enters this method before the outer call returns.
    void stackItemDidUpdate(F2AppStackItem& item) override;

    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;
    void didShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                               bool animated) override;

    using F2AppStackController::popToRootViewControllerAnimated;
    using F2AppStackController::popToViewController;
    using F2AppStackController::popViewControllerAnimated;
    using F2AppStackController::presentModalViewController;
    using F2AppStackController::pushViewController;
    using F2AppStackController::setViewController;
    using F2AppStackController::setViewControllers;
    // An override hides the base's other overloads of the same name, so the using declarations
    // above are needed to keep those callable on this type.
    void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                            bool animated) override;
    void setViewControllers(const ViewControllers& controllers, int context, bool animated) override;
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                           bool animated) override;
    void setOrPushDetailViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                       bool animated) override;
    // Pushes animated; the flag has no effect.
    void pushViewControllerMaster(const std::shared_ptr<platform::ui::ViewController>& controller, bool master);
    // The flag comes before the context here, while popToViewController takes the context first.
    // Since int and bool convert to each other, swapped arguments fit this signature: (2, true)
    // would mean animated with context 1.
    void popToRootViewControllerAnimated(bool animated, int context) override;
    void popViewControllerAnimated(bool animated, int context) override;
    void popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                             bool animated) override;
    ViewControllers viewControllersForContext(int context) const override;
    void refreshVisibleViewControllers() override;

    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                    bool navigationController, int animation) override;
    void dismissModalViewControllerWithAnimation(int animation) override;

    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    void followItem(const std::shared_ptr<F2AppStackItem>& item, bool animated);

    // Shared ownership keeps the navigation alive as long as the stack; a strong reference back
    // from the navigation would form a cycle.
    std::shared_ptr<platform::ui::NavigationController> m_navigationController;
};
