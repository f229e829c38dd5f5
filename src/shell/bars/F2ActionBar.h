#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"
#include "src/shell/navigation/F2NavigationStackItem.h"

namespace platform::ui {
class Label;
}

// The strip under the navigation bar: the bound stack item's title, its left action items, its
// data time stamp and its right action items, from left to right. It follows the bound item's
// changes and cross-fades between contents. Titles and time stamps change without animation
// unless asked; item arrays fade over 0.25 s unless asked otherwise. Main thread only.
class F2ActionBar : public platform::ui::View, public F2NavigationStackItemObserver {
public:
    using Items = F2NavigationStackItem::Items;

    static constexpr double kChangeDuration = 0.25;
    static constexpr double kItemGap = 2;
    static constexpr double kTimestampGap = 15;
    static constexpr double kTimestampEdgeInset = 10;
    static constexpr double kFlashDuration = 1.0;
    static constexpr double kFlashReturnDelay = 0.3;

    static std::shared_ptr<F2ActionBar> create(const platform::ui::Rect& frame = {});
    // Use create: the parts are built once the bar is shared.
    explicit F2ActionBar(const platform::ui::Rect& frame);
    ~F2ActionBar() override;

    const std::shared_ptr<F2NavigationStackItem>& stackItem() const { return stackItem_; }
    void setStackItem(const std::shared_ptr<F2NavigationStackItem>& item, bool animated);
    void stackItemDidUpdate(const std::shared_ptr<F2NavigationStackItem>& item) override;
    // Copies the item's contents into the bar; none empties it (no title, items or time stamp,
    // no padding, transparent).
    void displayItem(const F2NavigationStackItem* item, bool animated);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    void setTitle(std::optional<std::string> title, bool animated);
    void setTitleWithDuration(std::optional<std::string> title, double duration);

    const std::shared_ptr<const platform::Date>& timestamp() const { return timestamp_; }
    void setTimestamp(std::shared_ptr<const platform::Date> timestamp);
    void setTimestamp(std::shared_ptr<const platform::Date> timestamp, bool animated);
    void setTimestampWithDuration(std::shared_ptr<const platform::Date> timestamp, double duration);

    const std::optional<Items>& leftActionItems() const { return leftActionItems_; }
    void setLeftActionItems(std::optional<Items> items);
    void setLeftActionItems(std::optional<Items> items, bool animated);
    void setLeftActionItemsWithDuration(std::optional<Items> items, double duration);
    const std::optional<Items>& rightActionItems() const { return rightActionItems_; }
    void setRightActionItems(std::optional<Items> items);
    void setRightActionItems(std::optional<Items> items, bool animated);
    void setRightActionItemsWithDuration(std::optional<Items> items, double duration);

    double leftActionItemPadding() const { return leftActionItemPadding_; }
    void setLeftActionItemPadding(double padding);
    double rightActionItemPadding() const { return rightActionItemPadding_; }
    void setRightActionItemPadding(double padding);

    void reset();
    void fadeWithDuration(double duration);
    void flashTimestamp();
    bool isActionBarItem(const platform::ui::View* view) const;
    void layoutLeftActionItems();
    void layoutRightActionItems();

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& leftItemContainer() const { return leftItemContainer_; }
    const std::shared_ptr<platform::ui::View>& rightItemContainer() const { return rightItemContainer_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& timestampLabel() const { return timestampLabel_; }

    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    void layoutSubviews() override;

private:
    void setup();
    std::shared_ptr<F2ActionBar> self();
    void layoutSide(const std::optional<Items>& items, platform::ui::View& container, bool reversed);

    std::shared_ptr<F2NavigationStackItem> stackItem_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> leftItemContainer_;
    std::shared_ptr<platform::ui::View> rightItemContainer_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timestampLabel_;
    std::optional<Items> leftActionItems_;
    std::optional<Items> rightActionItems_;
    double leftActionItemPadding_ = 0;
    double rightActionItemPadding_ = 0;
    std::optional<std::string> title_;
    std::shared_ptr<const platform::Date> timestamp_;
    std::uint64_t flashGeneration_ = 0;
};
