#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Object.h"

namespace platform::ui {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: its title (or a title view), a prompt, the bar
// button items on the left and the right, and what the back button looks like on the next
// screen's bar (`backBarButtonItem`; its title, else this item's title, else "Back"). Every view
// controller has one (`ViewController::navigationItem`). The bar showing an item follows its
// changes (`addObserver`). Main thread only.
class NavigationItem : public Object, public platform::KeyValueObserving {
public:
    using ObserverId = std::uint64_t;
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    static std::shared_ptr<NavigationItem> create(std::string title = {});
    explicit NavigationItem(std::string title = {});
    ~NavigationItem() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Shown instead of the title when set.
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);

    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return backBarButtonItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // Whether the left items stand beside the back button instead of replacing it.
    bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool supplement);

    // Left items from the left edge inwards; right items from the right edge inwards.
    const Items& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(Items items, bool animated = false);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const Items& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(Items items, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);

    // The title a back button pointing at this item shows.
    std::string backButtonTitle() const;

    // Told of every change (with the change's animated flag); returns an id for removeObserver.
    ObserverId addObserver(std::function<void(bool animated)> observer);
    void removeObserver(ObserverId id);

    std::string description() const override;

    // Key-value observing of "title", "leftBarButtonItems", "rightBarButtonItems",
    // "leftBarButtonItem" and "rightBarButtonItem". An item is announced as its class and address
    // ("<BarButtonItem: 0x...>", which tells items apart), the plural keys as arrays of them, a
    // missing singular item as null; read the items themselves from the navigation item.
    platform::KeyValueObservable& keyValueObservable() override { return keyValueObservable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void changed(bool animated);
    void setItems(Items& side, Items items, bool animated, const char* pluralKey, const char* singularKey);

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::string prompt_;
    std::shared_ptr<BarButtonItem> backBarButtonItem_;
    bool hidesBackButton_ = false;
    bool leftItemsSupplementBackButton_ = false;
    Items leftItems_;
    Items rightItems_;
    std::vector<std::pair<ObserverId, std::function<void(bool)>>> observers_;
    ObserverId nextObserverId_ = 1;
    platform::KeyValueObservable keyValueObservable_;
};

}  // namespace platform::ui
