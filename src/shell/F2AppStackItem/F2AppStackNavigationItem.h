#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/navigation/F2NavigationStackItem.h"

namespace platform::ui {
class ViewController;
}

// A screen's stack item as the navigation controller and its action bar read it. The app stacks
// keep each screen's presentation in its F2AppStackItem; the pad's navigation controllers (detail
// side, modal container, popovers) follow this view of it, so the bars they draw (action items,
// title, time stamp, hidden bars) are the ones the screen set, and change when the screen changes
// them. One per screen, made on first request and kept with the screen. Main thread only.
class F2AppStackNavigationItem final : public platform::Object,
                                       public F2AppStackItemDelegate,
                                       public F2NavigationStackItem {
public:
    // The item of a screen (null for none).
    static std::shared_ptr<F2AppStackNavigationItem> forScreen(platform::ui::ViewController& screen);
    // Makes the navigation controllers read screens' stack items through this class.
    static void install();

    explicit F2AppStackNavigationItem(std::shared_ptr<F2AppStackItem> item);

    const std::shared_ptr<F2AppStackItem>& appStackItem() const { return item_; }

    bool hidesNavigationBar() const override { return item_->hidesNavigationBar(); }
    bool hidesActionBar() const override { return item_->hidesActionBar(); }
    std::optional<std::string> title() const override { return item_->title(); }
    std::optional<Items> leftActionItems() const override { return views(item_->leftActionItems()); }
    std::optional<Items> rightActionItems() const override { return views(item_->rightActionItems()); }
    double leftActionItemPadding() const override { return item_->leftActionItemPadding(); }
    double rightActionItemPadding() const override { return item_->rightActionItemPadding(); }
    bool hidesTimestamp() const override { return item_->hidesTimestamp(); }
    std::shared_ptr<const platform::Date> timestamp() const override { return item_->timestampObject(); }
    std::optional<platform::ui::Color> actionBarBackgroundColor() const override { return item_->actionBarBackgroundColor(); }

    void addDelegate(const std::weak_ptr<F2NavigationStackItemObserver>& delegate) override;
    void removeDelegate(const F2NavigationStackItemObserver* delegate) override;

    void stackItemDidUpdate(F2AppStackItem& item) override;

private:
    static std::optional<Items> views(const std::optional<F2AppStackItem::ActionItems>& items);

    std::shared_ptr<F2AppStackItem> item_;
    std::vector<std::weak_ptr<F2NavigationStackItemObserver>> observers_;
};
