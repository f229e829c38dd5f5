#pragma once

#include <memory>

#include "src/theme/F2ActionItem/F2ActionItem.h"

namespace platform::ui {
class ViewController;
}
class F2AppStackItem;

// Puts the alert screens' action items into the toolbar of the right app stack item and takes them
// out again: on the phone the screen's own stack item; on the tablet the detail item of the split
// app stack three parents up (screen, navigation controller, modal container, split), else none.
class F2ACItemHelper {
public:
    using Screen = std::shared_ptr<platform::ui::ViewController>;
    using Target = std::weak_ptr<const void>;
    using Action = F2ActionItem::Action;

    F2ACItemHelper() = delete;

    static std::shared_ptr<F2AppStackItem> stackItemForViewController(const Screen& viewController);
    // Appends the item (wrapped in a bar button item) to the stack item's toolbar items.
    static std::shared_ptr<F2ActionItem> addActionItemItemToViewController(const Screen& viewController, const std::shared_ptr<F2ActionItem>& item);
    static void resetAllItemsForViewController(const Screen& viewController);
    // From the screen's own stack item; an item not there changes nothing.
    static void removeItemFromViewController(const Screen& viewController, const std::shared_ptr<F2ActionItem>& item);
    static std::shared_ptr<F2ActionItem> addShareItemToViewController(const Screen& viewController, Target target, Action action);
    static std::shared_ptr<F2ActionItem> addStarItemToViewController(const Screen& viewController, Target target, Action action);
    static std::shared_ptr<F2ActionItem> addAddToCalendarItemToViewController(const Screen& viewController, Target target, Action action);
    // Pad: a "View" bar button on the right of the navigation item; phone: the View Options item in
    // the screen's own toolbar items.
    static void addViewOptionsItemToViewController(const Screen& viewController, Target target, Action action);
    // "Star" with the star pictures (pressed when selected), labelled "Bookmark".
    static std::shared_ptr<F2ActionItem> starItemTarget(Target target, Action action);
};
