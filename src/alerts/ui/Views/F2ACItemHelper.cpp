/*
 * Finds the app stack item that belongs to an alert screen and edits its toolbar items, wrapping
 * each action item as the custom view of a bar button item. The add methods for share, star and
 * calendar build their item and pass it through addActionItemItemToViewController, which looks up
 * the stack item and appends. View options take their own path, because on the pad they go to the
 * navigation item instead. The class keeps no state: the toolbar list is read, changed and written
 * back on each edit.
 */
#include "src/alerts/ui/Views/F2ACItemHelper.h"

#include "src/alerts/ui/UI/F2ACUI.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using namespace platform::ui;

namespace {


// Edits a local copy of the list and sets it again, since changing the copy alone would not reach
// the stack item. New items go to the end, so the order of calls is the order in the list.
void append(const std::shared_ptr<F2AppStackItem>& stackItem, const std::shared_ptr<View>& view) {
    if (!stackItem) return;
    auto items = stackItem->toolbarItems();
    items.push_back(BarButtonItem::createWithCustomView(view));
    stackItem->setToolbarItems(items);
}

}  // namespace

std::shared_ptr<F2AppStackItem> F2ACItemHelper::stackItemForViewController(const Screen& viewController) {
    if (!viewController) return nullptr;
    if (!F2ACUI::isPad()) return F2ViewControllerAppStack::stackItem(viewController);
    auto parent = viewController;
    // Three steps up: from the screen to level 1, 2 and then 3, where the split is expected. A
    // shorter chain ends in null, and the cast below then yields null too.
    for (int level = 0; level < 3 && parent; ++level) parent = parent->parentViewController();
    // The cast also rejects a third parent of another type, so a screen presented differently on
    // the pad has no stack item.
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(parent);
    return split ? split->detailStackItem() : nullptr;
}

// Returns the item even when no stack item was found and nothing was appended, so a non-null
// result does not prove that the item is on screen.
std::shared_ptr<F2ActionItem> F2ACItemHelper::addActionItemItemToViewController(const Screen& viewController,
                                                                               const std::shared_ptr<F2ActionItem>& item) {
    append(stackItemForViewController(viewController), item);
    return item;
}

void F2ACItemHelper::resetAllItemsForViewController(const Screen& viewController) {
    // Passes nullopt, not an empty list, to drop the toolbar items that were set.
    if (auto stackItem = stackItemForViewController(viewController)) stackItem->setToolbarItems(std::nullopt);
}

void F2ACItemHelper::removeItemFromViewController(const Screen& viewController, const std::shared_ptr<F2ActionItem>& item) {
    const auto stackItem = viewController ? F2ViewControllerAppStack::stackItem(viewController) : nullptr;
    if (!stackItem || !item) return;
    auto items = stackItem->toolbarItems();
    // Matches by pointer identity of the wrapped view, so the caller must keep the very item that
    // an add method returned. Duplicates of it all go at once.
    const auto kept = std::erase_if(items, [&](const std::shared_ptr<BarButtonItem>& bar) { return bar && bar->customView() == item; });
    // The list is written back only after a removal, which spares the toolbar a needless update.
    if (kept > 0) stackItem->setToolbarItems(items);
}

std::shared_ptr<F2ActionItem> F2ACItemHelper::addShareItemToViewController(const Screen& viewController, Target target, Action action) {
    return addActionItemItemToViewController(viewController, F2ActionItemF2Toolbar::actionItemTarget(std::move(target), std::move(action)));
}

std::shared_ptr<F2ActionItem> F2ACItemHelper::addStarItemToViewController(const Screen& viewController, Target target, Action action) {
    return addActionItemItemToViewController(viewController, starItemTarget(std::move(target), std::move(action)));
}

std::shared_ptr<F2ActionItem> F2ACItemHelper::addAddToCalendarItemToViewController(const Screen& viewController, Target target, Action action) {
    return addActionItemItemToViewController(viewController,
                                             F2ActionItemF2Toolbar::addToCalendarItemTarget(std::move(target), std::move(action)));
}

void F2ACItemHelper::addViewOptionsItemToViewController(const Screen& viewController, Target target, Action action) {
    if (!viewController) return;
    if (F2ACUI::isPad()) {
        const auto bundle = R2Ezo::bundle();
        auto item = BarButtonItem::createWithImage(bundle ? bundle->imageNamed("global_toolbar_btn_view.png") : nullptr, BarButtonItemStyle::Plain,
                                                   [target, action](BarButtonItem&) {
                                                       if (target.expired() || !action) return;
                                                       // The action expects a Control as sender, but a bar
                                                       // button item is none. A fresh control stands in and
                                                       // the event is null, so the action must not rely on
                                                       // either on the pad.
                                                       auto dummy = Control::create();
                                                       action(*dummy, nullptr);
                                                   });
        item->setAccessibilityLabel("View Options");
        F2NavigationItemAdditions::f2AddRightBarButtonItem(*viewController->navigationItem(), item);
        return;
    }
    // append ignores a null stack item, so no check is needed here.
    append(F2ViewControllerAppStack::stackItem(viewController), F2ActionItemF2Toolbar::viewOptionsItemTarget(std::move(target), std::move(action)));
}

std::shared_ptr<F2ActionItem> F2ACItemHelper::starItemTarget(Target target, Action action) {
    auto item = F2ActionItem::itemWithStyle(F2ActionItemStyleAutomatic, std::move(target), std::move(action));
    item->setNormalImage(Image::named("af_star_normal.png"));
    // Highlighted repeats the normal picture and selected-highlighted the selected one, so a touch
    // alone does not change the star; the selected state does.
    item->setHighlightedImage(Image::named("af_star_normal.png"));
    item->setSelectedImage(Image::named("af_star_pressed.png"));
    item->setSelectedHighlightedImage(Image::named("af_star_pressed.png"));
    item->setTitle("Star");
    item->setAccessibilityLabel("Bookmark");
    return item;
}
