/*
 * Holds the content a navigation bar shows for one screen and reports edits to it. Setters store
 * the new value first and then go through changed(), which calls the registered observers with the
 * animated flag. Title and bar button edits are also announced through key-value observing, after
 * those observers have run. The single-item setters are wrappers over the list setters, and both
 * sides share setItems(), so the two sides behave alike.
 */
#include "platform/ui/NavigationItem.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<NavigationItem> NavigationItem::create(std::string title) {
    return std::make_shared<NavigationItem>(std::move(title));
}

NavigationItem::NavigationItem(std::string title) : title_(std::move(title)) {}
NavigationItem::~NavigationItem() = default;

void NavigationItem::setTitle(std::string title) {
    // An equal title stops here, so neither the observers nor key-value observing hear of it.
    if (title == title_) return;
    std::string old = std::exchange(title_, std::move(title));
    changed(false);
    keyValueObservable_.didChangeValueForKey("title", old, title_);
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    if (view == titleView_) return;
    titleView_ = std::move(view);
    changed(false);
}

void NavigationItem::setPrompt(std::string prompt) {
    if (prompt == prompt_) return;
    prompt_ = std::move(prompt);
    changed(false);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    // Unlike the neighbouring setters this has no equality check: setting the same item again
    // still tells the observers.
    backBarButtonItem_ = std::move(item);
    changed(false);
}

void NavigationItem::setHidesBackButton(bool hides, bool animated) {
    if (hides == hidesBackButton_) return;
    hidesBackButton_ = hides;
    changed(animated);
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplement) {
    if (supplement == leftItemsSupplementBackButton_) return;
    leftItemsSupplementBackButton_ = supplement;
    changed(false);
}

namespace {

platform::Value navigationItemValue(const std::shared_ptr<BarButtonItem>& item) {
    // The qualified call bypasses any override of description(), so the value stays the base form
    // that identifies the object. A null item becomes a null value.
    return item ? platform::Value(item->Object::description()) : platform::Value();
}

platform::Value navigationItemsValue(const NavigationItem::Items& items) {
    platform::Value::Array array;
    for (const auto& item : items) array.push_back(navigationItemValue(item));
    return platform::Value(std::move(array));
}

}  // namespace

platform::Value NavigationItem::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "title") return title_;
    if (keyPath == "leftBarButtonItems") return navigationItemsValue(leftItems_);
    if (keyPath == "rightBarButtonItems") return navigationItemsValue(rightItems_);
    if (keyPath == "leftBarButtonItem") return navigationItemValue(leftBarButtonItem());
    if (keyPath == "rightBarButtonItem") return navigationItemValue(rightBarButtonItem());
    // Other properties, such as the prompt or the title view, have no key here and give a null
    // value.
    return {};
}

// Shared by both sides; `side` refers to the member list itself, so the old values must be
// captured before it is overwritten. Both keys are announced on each call, even when the list is
// unchanged. Replacing {A, B} with {C, null} announces the plural key as [A, B] to [C] and the
// singular key as A to C.
void NavigationItem::setItems(Items& side, Items items, bool animated, const char* pluralKey, const char* singularKey) {
    // Nulls go first, so a non-empty side has a real item at its front, which the singular getters
    // and the singular key rely on.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    const platform::Value oldItems = navigationItemsValue(side);
    const platform::Value oldItem = navigationItemValue(side.empty() ? nullptr : side.front());
    side = std::move(items);
    changed(animated);
    keyValueObservable_.didChangeValueForKey(pluralKey, oldItems, navigationItemsValue(side));
    keyValueObservable_.didChangeValueForKey(singularKey, oldItem, navigationItemValue(side.empty() ? nullptr : side.front()));
}

void NavigationItem::setLeftBarButtonItems(Items items, bool animated) {
    setItems(leftItems_, std::move(items), animated, "leftBarButtonItems", "leftBarButtonItem");
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return leftItems_.empty() ? nullptr : leftItems_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    // Replaces the whole left side, not just its first item; null empties it.
    setLeftBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void NavigationItem::setRightBarButtonItems(Items items, bool animated) {
    setItems(rightItems_, std::move(items), animated, "rightBarButtonItems", "rightBarButtonItem");
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    setRightBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

std::string NavigationItem::backButtonTitle() const {
    // A back item without a title, for instance one that has only an image, falls through to this
    // item's own title.
    if (backBarButtonItem_ && !backBarButtonItem_->title().empty()) return backBarButtonItem_->title();
    if (!title_.empty()) return title_;
    return "Back";
}

NavigationItem::ObserverId NavigationItem::addObserver(std::function<void(bool)> observer) {
    // Ids count up and are not reused, so a stale id cannot remove a later observer.
    ObserverId id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void NavigationItem::removeObserver(ObserverId id) {
    // An unknown or already removed id changes nothing.
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                     observers_.end());
}

void NavigationItem::changed(bool animated) {
    // Iterates over a copy, because an observer may add or remove observers while it runs, which
    // would invalidate iterators into observers_. With observers 1 and 2, if 1 removes 2 and adds
    // 3, then 2 is skipped by the check below and 3 is first called on the next change.
    auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        bool live = std::any_of(observers_.begin(), observers_.end(), [id = id](const auto& o) { return o.first == id; });
        if (live && observer) observer(animated);
    }
}


std::string NavigationItem::description() const { return "<" + className() + ": title = \"" + title_ + "\">"; }

}  // namespace platform::ui
