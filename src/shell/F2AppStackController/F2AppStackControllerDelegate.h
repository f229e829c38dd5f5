#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Color;
class Image;
}  // namespace platform::ui

class F2AppStackController;
class F2AppStackItem;
class F2Segue;

// The owner of the app stacks (the root user view): told which items are to be shown, asked for
// the menu, and given every segue that belongs to another app.
class F2AppStackControllerDelegate {
public:
    virtual ~F2AppStackControllerDelegate() = default;
    virtual void appStackWillPresentMasterItem(F2AppStackController& stack, const std::shared_ptr<F2AppStackItem>& masterItem,
                                               const std::shared_ptr<F2AppStackItem>& detailItem, bool animated) = 0;
    virtual void appStackShowMenu(F2AppStackController& stack, bool animated) = 0;
    virtual void appStackCannotPerformSegue(F2AppStackController& stack, const std::shared_ptr<F2Segue>& segue,
                                            bool animated) = 0;
    // A message that goes away by itself after `duration` seconds, for the owner's status bar.
    virtual void appStackDisplayTransientMessage(F2AppStackController& stack, const std::string& message,
                                                 const platform::ui::Color& color,
                                                 const std::shared_ptr<platform::ui::Image>& image, double duration) {
        (void)stack, (void)message, (void)color, (void)image, (void)duration;
    }
    // The stack now shown; a stack's state is active while it is this one.
    virtual std::shared_ptr<F2AppStackController> currentAppStack() const { return nullptr; }
};
