/*
 * Builds and lays out a bar that mirrors one bound stack item. Binding an item, or an update from
 * it, leads to displayItem, which pushes title, item arrays, time stamp, paddings and colour
 * through the setters without animation, lays out once and then fades the whole content if asked.
 * The setters skip unchanged values, store the new one and end in fadeWithDuration, which requests
 * a layout pass; layoutSubviews then works out the positions from the stored state. The bar must
 * come from create, because the setters use views that setup builds and binding needs shared
 * ownership.
 */
#include "src/shell/bars/F2ActionBar.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// The generic style an item on the bar trades for the bordered action-bar button.
constexpr int kGenericItemStyle = 1;
constexpr int kActionBarItemStyle = 3;
constexpr double kTitleLeft = 20;
constexpr double kLabelWidth = 320;

// Runs `work` with implicit layer animations switched off.
void withoutActions(const std::function<void()>& work) {
    // The switch is set after begin so that it applies to this transaction and ends with its
    // commit.
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setDisableActions(true);
    work();
    platform::ui::Transaction::commit();
}

// Compares the arrays element by element and by pointer, so the same views in another order count
// as a change.
bool sameItems(const std::optional<F2ActionBar::Items>& current, const std::optional<F2ActionBar::Items>& next) {
    // While nothing is set, any value (none included) is a change.
    return current.has_value() && next.has_value() && *current == *next;
}

}  // namespace

std::shared_ptr<F2ActionBar> F2ActionBar::create(const Rect& frame) {
    auto bar = std::make_shared<F2ActionBar>(frame);
    bar->setup();
    return bar;
}

F2ActionBar::F2ActionBar(const Rect& frame) : View(frame) {}

// Passes the raw pointer because self() can't be used here: no shared pointer to the bar can be
// obtained once destruction has begun.
F2ActionBar::~F2ActionBar() {
    if (stackItem_) {
        stackItem_->removeDelegate(this);
    }
}

// Needs a shared pointer that already owns the bar; in the constructor shared_from_this would
// throw.
std::shared_ptr<F2ActionBar> F2ActionBar::self() { return std::static_pointer_cast<F2ActionBar>(shared_from_this()); }

void F2ActionBar::setup() {
    const double height = bounds().height();
    contentView_ = View::create(bounds());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);

    // Both containers start with zero width. layoutSide sets the width from the items, and
    // layoutSubviews sets the origin. The masks hold the left one to the left edge and the right
    // one to the right edge while the bar is resized.
    leftItemContainer_ = View::create(Rect(0, 0, 0, height));
    leftItemContainer_->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);
    rightItemContainer_ = View::create(Rect(0, 0, 0, height));
    rightItemContainer_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);

    titleLabel_ = platform::ui::Label::create(Rect(kTitleLeft, 0, kLabelWidth, height));
    if (auto font = UIFontF2Theme::F2avenirHeavy(18)) {
        titleLabel_->setFont(*font);
    }
    titleLabel_->setShadowColor(Color::white(0.1, 0.4));
    titleLabel_->setShadowOffset({1, 1});
    titleLabel_->setTextColor(UIColorF2Theme::F2amber());
    titleLabel_->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);

    timestampLabel_ = platform::ui::Label::create(Rect(0, 0, kLabelWidth, height));
    timestampLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) {
        timestampLabel_->setFont(*font);
    }
    timestampLabel_->setTextColor(UIColorF2Theme::actionBarFadedWhite());
    timestampLabel_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);

    contentView_->addSubview(leftItemContainer_);
    contentView_->addSubview(rightItemContainer_);
    contentView_->addSubview(titleLabel_);
    contentView_->addSubview(timestampLabel_);
    addSubview(contentView_);
    // Comes after all parts exist, since the override below colours them too.
    if (auto theme = KXTheme::theme()) {
        setBackgroundColor(theme->generalBackgroundColor());
    }
}

void F2ActionBar::setBackgroundColor(std::optional<Color> color) {
    View::setBackgroundColor(color);
    // The content view is the sign that setup has run; before that there are no parts to colour,
    // and just the bar itself takes the colour.
    if (contentView_) {
        contentView_->setBackgroundColor(color);
        rightItemContainer_->setBackgroundColor(color);
        titleLabel_->setBackgroundColor(color);
        timestampLabel_->setBackgroundColor(color);
    }
}

// --- Binding.

void F2ActionBar::setStackItem(const std::shared_ptr<F2NavigationStackItem>& item, bool animated) {
    // Binding the same item again doesn't redisplay it; its changes arrive through
    // stackItemDidUpdate.
    if (item == stackItem_) {
        return;
    }
    if (stackItem_) {
        stackItem_->removeDelegate(this);
    }
    stackItem_ = item;
    if (item) {
        item->addDelegate(std::static_pointer_cast<F2NavigationStackItemObserver>(self()));
    }
    // No item shows nothing: the former item's contents go.
    displayItem(item.get(), animated);
}

// Updates from an item that is no longer bound are ignored, as they would overwrite the present
// item's contents.
void F2ActionBar::stackItemDidUpdate(const std::shared_ptr<F2NavigationStackItem>& item) {
    if (item && item == stackItem_) {
        displayItem(item.get(), true);
    }
}

void F2ActionBar::displayItem(const F2NavigationStackItem* item, bool animated) {
    // Each setter runs without its own fade, so that the contents change together under the single
    // fade below.
    setTitle(item ? item->title() : std::nullopt, false);
    setLeftActionItems(item ? item->leftActionItems() : std::nullopt, false);
    setRightActionItems(item ? item->rightActionItems() : std::nullopt, false);
    setTimestamp(item && !item->hidesTimestamp() ? item->timestamp() : nullptr, false);
    setLeftActionItemPadding(item ? item->leftActionItemPadding() : 0);
    setRightActionItemPadding(item ? item->rightActionItemPadding() : 0);
    setBackgroundColor(item ? item->actionBarBackgroundColor() : std::nullopt);
    // Forces the layout pass now, with implicit animations off, so the new contents already stand
    // in their final places when the fade starts instead of sliding there.
    withoutActions([this] { layoutIfNeeded(); });
    if (animated) {
        fadeWithDuration(F2NavigationControllerPushPopDuration);
    }
}

// --- Title and time stamp.

void F2ActionBar::setTitle(std::optional<std::string> title) { setTitle(std::move(title), false); }

void F2ActionBar::setTimestamp(std::shared_ptr<const platform::Date> timestamp) { setTimestamp(std::move(timestamp), false); }

void F2ActionBar::setTitle(std::optional<std::string> title, bool animated) {
    setTitleWithDuration(std::move(title), animated ? kChangeDuration : 0);
}

void F2ActionBar::setTitleWithDuration(std::optional<std::string> title, double duration) {
    // Two absent titles don't count as equal here; that case just writes the empty text again and
    // requests layout.
    if (title_.has_value() && title.has_value() && *title_ == *title) {
        return;
    }
    title_ = std::move(title);
    titleLabel_->setText(title_.value_or(std::string{}));
    fadeWithDuration(duration);
}

void F2ActionBar::setTimestamp(std::shared_ptr<const platform::Date> timestamp, bool animated) {
    setTimestampWithDuration(std::move(timestamp), animated ? kChangeDuration : 0);
}

void F2ActionBar::setTimestampWithDuration(std::shared_ptr<const platform::Date> timestamp, double duration) {
    // By identity: an equal but new date is news (the data was refreshed) and flashes.
    if (timestamp == timestamp_) {
        return;
    }
    timestamp_ = std::move(timestamp);
    timestampLabel_->setText(timestamp_ ? NSDateKXAdditions::lastUpdatedString(*timestamp_) : std::string{});
    fadeWithDuration(duration);
    // Flashes whatever the duration, so a new time stamp is noticeable even when it is set without
    // a fade.
    flashTimestamp();
}

// Turns the label white over 1 s, waits 0.3 s and returns to the faded colour over another 1 s,
// about 2.3 s in all. Each call takes a new generation number, by which the completion handler can
// tell whether a later flash has started since.
void F2ActionBar::flashTimestamp() {
    const auto generation = ++flashGeneration_;
    // The callbacks hold the bar weakly, so a pending flash doesn't keep it alive; if it is gone,
    // the way back is skipped.
    std::weak_ptr<F2ActionBar> weakSelf = self();
    auto label = timestampLabel_;
    View::animate(
        kFlashDuration, [label] { label->setTextColor(Color::whiteColor()); },
        [weakSelf, generation](bool finished) {
            auto me = weakSelf.lock();
            // Cut short by a later flash: that one brings the colour back.
            if (!me || !finished || generation != me->flashGeneration_) {
                return;
            }
            platform::dispatch::Queue::main()->after(kFlashReturnDelay, [weakSelf] {
                auto bar = weakSelf.lock();
                if (!bar) {
                    return;
                }
                auto back = bar->timestampLabel_;
                View::animate(kFlashDuration, [back] { back->setTextColor(UIColorF2Theme::actionBarFadedWhite()); });
            });
        });
}

// --- Items.

void F2ActionBar::setLeftActionItems(std::optional<Items> items) { setLeftActionItems(std::move(items), true); }

void F2ActionBar::setRightActionItems(std::optional<Items> items) { setRightActionItems(std::move(items), true); }

void F2ActionBar::setLeftActionItems(std::optional<Items> items, bool animated) {
    setLeftActionItemsWithDuration(std::move(items), animated ? kChangeDuration : 0);
}

void F2ActionBar::setLeftActionItemsWithDuration(std::optional<Items> items, double duration) {
    if (sameItems(leftActionItems_, items)) {
        return;
    }
    // The old views must leave before the array is replaced, because layoutSide adds the new items
    // but never removes any. A view present in both arrays is taken out here and added again by
    // the layout. The entries must not be null.
    if (leftActionItems_) {
        for (const auto& item : *leftActionItems_) {
            item->removeFromSuperview();
        }
    }
    leftActionItems_ = std::move(items);
    withoutActions([this] { layoutLeftActionItems(); });
    fadeWithDuration(duration);
}

void F2ActionBar::setRightActionItems(std::optional<Items> items, bool animated) {
    setRightActionItemsWithDuration(std::move(items), animated ? kChangeDuration : 0);
}

void F2ActionBar::setRightActionItemsWithDuration(std::optional<Items> items, double duration) {
    if (sameItems(rightActionItems_, items)) {
        return;
    }
    if (rightActionItems_) {
        for (const auto& item : *rightActionItems_) {
            item->removeFromSuperview();
        }
    }
    rightActionItems_ = std::move(items);
    withoutActions([this] { layoutRightActionItems(); });
    fadeWithDuration(duration);
}

void F2ActionBar::setLeftActionItemPadding(double padding) {
    leftActionItemPadding_ = padding;
    reset();
}

void F2ActionBar::setRightActionItemPadding(double padding) {
    rightActionItemPadding_ = padding;
    reset();
}

// Passing an array that is already set back to its own setter stops at the equality check, and an
// absent one lays out an empty container. The new padding itself takes effect in the layout pass
// requested at the end.
void F2ActionBar::reset() {
    setLeftActionItems(leftActionItems_, false);
    setRightActionItems(rightActionItems_, false);
    setNeedsLayout();
}

// Matches just the items themselves, not views nested inside them. Null gives false.
bool F2ActionBar::isActionBarItem(const View* view) const {
    auto holds = [view](const std::optional<Items>& items) {
        return items && std::any_of(items->begin(), items->end(), [view](const auto& item) { return item.get() == view; });
    };
    return view && (holds(leftActionItems_) || holds(rightActionItems_));
}

// --- Layout.

void F2ActionBar::layoutSide(const std::optional<Items>& items, View& container, bool reversed) {
    double x = 0;
    const double barHeight = bounds().height();
    if (items) {
        auto place = [&](const std::shared_ptr<View>& item) {
            // Items may be plain views; only an F2ActionItem in the generic style is changed,
            // losing its title along with that style.
            if (auto actionItem = std::dynamic_pointer_cast<F2ActionItem>(item); actionItem && actionItem->style() == kGenericItemStyle) {
                actionItem->setTitle("");
                actionItem->setStyle(kActionBarItemStyle);
            }
            container.addSubview(item);
            auto frame = item->frame();
            frame.origin.x = x + kItemGap;
            // Rounded down to keep whole points: in a bar 44 high, an item 31 high gets y 6, not
            // 6.5.
            frame.origin.y = std::floor((barHeight - frame.height()) / 2);
            item->setFrame(frame);
            // Drops animations still running on the item, so it shows at the frame just set.
            item->layer()->removeAllAnimations();
            x = frame.maxX();
        };
        // The right side runs backwards, so the first item of the array ends up rightmost.
        if (reversed) {
            std::for_each(items->rbegin(), items->rend(), place);
        } else {
            std::for_each(items->begin(), items->end(), place);
        }
    }
    auto frame = container.frame();
    frame.size.width = x;
    container.setFrame(frame);
}

void F2ActionBar::layoutLeftActionItems() { layoutSide(leftActionItems_, *leftItemContainer_, false); }

void F2ActionBar::layoutRightActionItems() { layoutSide(rightActionItems_, *rightItemContainer_, true); }

void F2ActionBar::layoutSubviews() {
    View::layoutSubviews();
    // The containers go first because their widths are used below. This also adds every current
    // item again, which restores a view that moved from the right array to the left one: the left
    // setter adds it, then the right setter removes it as an old item.
    withoutActions([this] {
        layoutLeftActionItems();
        layoutRightActionItems();
    });
    const double contentWidth = contentView_->bounds().width();

    // The title starts at the left padding, replacing the x given in setup, and is as wide as its
    // text; the left items follow directly. With padding 20 and a title 80 wide, the items start
    // at 100.
    auto titleFrame = titleLabel_->frame();
    titleFrame.size.width = titleLabel_->sizeThatFits({1e6, titleFrame.height()}).width;
    titleFrame.origin.x = leftActionItemPadding_;
    titleLabel_->setFrame(titleFrame);

    auto leftFrame = leftItemContainer_->frame();
    leftFrame.origin.x = titleFrame.width() > 0 ? titleFrame.maxX() : leftActionItemPadding_;
    leftItemContainer_->setFrame(leftFrame);

    auto rightFrame = rightItemContainer_->frame();
    // The right container ends at the padding from the right edge: with content 1024 wide, padding
    // 10 and items 74 wide, it starts at 940.
    rightFrame.origin.x = contentWidth - rightActionItemPadding_ - rightFrame.width();
    rightItemContainer_->setFrame(rightFrame);

    auto stampFrame = timestampLabel_->frame();
    stampFrame.size.width = timestampLabel_->sizeThatFits({1e6, stampFrame.height()}).width;
    const double rightEdge = std::min(rightFrame.minX(), contentWidth - kTimestampEdgeInset) - kTimestampGap;
    stampFrame.origin.x = rightEdge - stampFrame.width();
    timestampLabel_->setFrame(stampFrame);
}

// Zero means no fade, but layout is still requested, which the setters rely on. The fade goes on
// the content view's layer, so it covers labels and items together.
void F2ActionBar::fadeWithDuration(double duration) {
    setNeedsLayout();
    if (duration != 0) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(duration);
        fade->setTimingFunction(platform::ui::TimingFunction::easeOut());
        contentView_->layer()->addAnimation(fade, "fade");
    }
}
