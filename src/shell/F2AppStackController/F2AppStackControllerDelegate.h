#pragma once

#include <memory>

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
    // The stack now shown; a stack's state is active while it is this one.
    virtual std::shared_ptr<F2AppStackController> currentAppStack() const { return nullptr; }
};
