/*
 * Edits the left or right bar button list of a navigation item one button at a time. A call copies
 * the current list, changes the copy in a helper and hands the whole list back through the setter,
 * inside a transaction that has implicit actions off. The overloads without an index pick a
 * position and pass on to those with one.
 */
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"

#include <algorithm>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transaction.h"

namespace F2NavigationItemAdditions {

namespace {

using Items = platform::ui::NavigationItem::Items;

// Runs `change` in one transaction with implicit actions off.
template <typename Change>
void withoutActions(Change change) {
    platform::ui::Transaction::begin();
    // Set after begin, so that it falls on this transaction and not on one that may already be
    // open around it.
    platform::ui::Transaction::setDisableActions(true);
    change();
    platform::ui::Transaction::commit();
}

Items inserted(Items items, const std::shared_ptr<platform::ui::BarButtonItem>& item, std::size_t index) {
    // Buttons are compared by pointer, not by content. With {A, B}, inserting A at 2 gives {A, B}
    // back: the button is not moved.
    if (std::find(items.begin(), items.end(), item) != items.end()) return items;
    // Keeps the iterator below within the list: with 2 items, index 5 becomes 2, which is the end.
    index = std::min(index, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
    return items;
}

Items removed(Items items, const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    // A button that is not in the list leaves it unchanged; the setter still runs.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    return items;
}

}  // namespace

void f2AddLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    f2AddLeftBarButtonItem(navigationItem, item, navigationItem.leftBarButtonItems().size());
}

void f2AddRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    f2AddRightBarButtonItem(navigationItem, item, 0);
}

void f2AddLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item,
                            std::size_t index) {
    // Without this a null pointer would be stored in the list as an entry.
    if (!item) return;
    withoutActions([&] { navigationItem.setLeftBarButtonItems(inserted(navigationItem.leftBarButtonItems(), item, index)); });
}

void f2AddRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item,
                             std::size_t index) {
    if (!item) return;
    withoutActions([&] { navigationItem.setRightBarButtonItems(inserted(navigationItem.rightBarButtonItems(), item, index)); });
}

void f2RemoveLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    withoutActions([&] { navigationItem.setLeftBarButtonItems(removed(navigationItem.leftBarButtonItems(), item)); });
}

void f2RemoveRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    withoutActions([&] { navigationItem.setRightBarButtonItems(removed(navigationItem.rightBarButtonItems(), item)); });
}

}  // namespace F2NavigationItemAdditions
