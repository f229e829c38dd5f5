/*
 * Keeps a stack of navigation items and turns the last two into views: title, prompt, back button
 * and bar button items. Changes to the stack go through itemsChanged, which observes the new top
 * and back items, rebuilds the views from scratch and fades if asked; a change inside an observed
 * navigation item comes back the same way. Styling is looked up in the bar's own settings, then in
 * values cached from the appearance registry, then in defaults. Outside a window a rebuild is only
 * marked as pending, until a window, a layout or a view getter needs it.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/ActionButtonView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarItemStyle.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewAnimation.h"

namespace platform::ui {

namespace {

constexpr double kNavigationBarMargin = 8;
constexpr double kNavigationBarSpacing = 6;
constexpr const char* kShortBackTitle = "Back";

// The width of an item view's alignment rectangle.
double alignedWidth(const View& view) {
    // A frame 44 wide with insets of 10 and 4 counts as 30. Insets wider than the frame count as
    // 0, so they never give space back to the neighbours.
    const EdgeInsets insets = view.alignmentRectInsets();
    return std::max(0.0, view.frame().width() - insets.left - insets.right);
}

// A line of text a bar shows (its title, its prompt).
class NavigationBarTextView : public View {
public:
    NavigationBarTextView(std::string text, Font font, Color color, AccessibilityTraits traits)
        : text_(std::move(text)), font_(std::move(font)), color_(color), traits_(traits) {
        setOpaque(false);
        setUserInteractionEnabled(false);
    }

    const std::string& text() const { return text_; }
    const Font& font() const { return font_; }
    Color color() const { return color_; }

    // The text and font never change, and a bar asks for the title's size at every layout.
    Size sizeThatFits(Size) const override {
        // Measured once and kept. Rounding up, say from 71.2 to 72, keeps a frame of this size
        // from being narrower than the text, which draw would then truncate.
        if (!fitted_) {
            Size size = measureText(text_, font_);
            fitted_ = Size{std::ceil(size.width), std::ceil(size.height)};
        }
        return *fitted_;
    }
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect&) override {
        TextLayout layout(text_, font_, color_);
        layout.setAlignment(TextAlignment::Center);
        layout.setLineBreakMode(LineBreakMode::TruncateTail);
        layout.setMaxLines(1);
        layout.setMaxWidth(bounds().width());
        Size size = layout.size();
        // Centres the line vertically: text 20 high in bounds of 44 starts at y 12.
        layout.draw(context, {0, (bounds().height() - size.height) / 2});
    }
    std::string debugText() const override { return text_; }
    std::string accessibilityLabel() const override {
        std::string label = View::accessibilityLabel();
        // A label set on the view wins; the text is only the fallback.
        return label.empty() ? text_ : label;
    }
    AccessibilityTraits accessibilityTraits() const override { return View::accessibilityTraits() | traits_; }
    bool isAccessibilityElementByDefault() const override { return true; }
    void describeProperties(std::vector<std::string>& items) const override {
        View::describeProperties(items);
        items.push_back("text = \"" + text_ + "\"");
    }

private:
    std::string text_;
    Font font_;
    Color color_;
    AccessibilityTraits traits_;
    mutable std::optional<Size> fitted_;
};

}  // namespace

// The items the bar follows and the ids of its observations.
struct NavigationBar::Observed {
    // The items are held strongly, so one that has left the bar still exists when stopObserving
    // takes its observer off.
    std::vector<std::pair<std::shared_ptr<NavigationItem>, NavigationItem::ObserverId>> items;
    std::vector<std::pair<std::shared_ptr<BarButtonItem>, BarButtonItem::ObserverId>> barItems;
    // A rebuild skipped while the bar was out of a window; a layout of it (a picture of it taken
    // off screen lays it out first) or its entering a window makes it.
    bool rebuildPending = false;
    // True only during the rebuild that makePendingViews runs, to let it past the check for a
    // window.
    bool rebuildOutOfWindow = false;
};

// What the appearance registry gave the bar when it last moved into a window.
struct NavigationBar::AppearanceCache {
    // An empty optional or a missing key means the registry gave no value. That differs from a
    // stored null image, which counts as an answer and ends the lookup.
    std::optional<TextAttributes> titleTextAttributes;
    std::map<BarMetrics, std::shared_ptr<Image>> backgroundImages;
    std::optional<std::shared_ptr<Image>> shadowImage;
    std::map<BarMetrics, double> titleAdjustments;
};

std::shared_ptr<NavigationBar> NavigationBar::create(const Rect& frame) { return std::make_shared<NavigationBar>(frame); }

NavigationBar::NavigationBar(const Rect& frame)
    : BarView(frame), appearance_(std::make_unique<AppearanceCache>()), observed_(std::make_unique<Observed>()) {}

// The items may be shared and outlive the bar, so its observers must not stay behind on them.
NavigationBar::~NavigationBar() { stopObserving(); }

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    // With items A, B, C the top item is C and the back item is B; a single item has nothing to go
    // back to.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated) {
    // The same item object cannot be pushed twice; a null or repeated item is ignored without
    // asking the delegate.
    if (!item || std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    // Delegate calls can run code that releases the bar; this reference keeps it alive until the
    // method returns.
    auto keep = sharedAs<NavigationBar>();
    if (auto delegate = delegate_.lock(); delegate && !delegate->shouldPushItem(*this, *item)) return;
    items_.push_back(item);
    itemsChanged(animated);
    // The delegate is locked afresh, since it may have been replaced or released since it was
    // asked.
    if (auto delegate = delegate_.lock()) delegate->didPushItem(*this, *item);
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool animated) {
    // The last remaining item is never popped. Null tells the caller that nothing was removed,
    // whether for this reason or because the delegate refused.
    if (items_.size() < 2) return nullptr;
    auto keep = sharedAs<NavigationBar>();
    auto item = items_.back();
    if (auto delegate = delegate_.lock(); delegate && !delegate->shouldPopItem(*this, *item)) return nullptr;
    // The delegate may have changed the items itself.
    if (items_.empty() || items_.back() != item) return nullptr;
    items_.pop_back();
    itemsChanged(animated);
    if (auto delegate = delegate_.lock()) delegate->didPopItem(*this, *item);
    return item;
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated) {
    // Nulls go before the comparison, so a list that differs only by them counts as unchanged, and
    // the top item is null only when the stack is empty. Unlike a push or pop, this does not
    // consult the delegate.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    if (items == items_) return;
    items_ = std::move(items);
    itemsChanged(animated);
}

// The style decides the default title colour, and text views take their colour only at
// construction, so new views are needed.
void NavigationBar::barStyleChanged() { rebuild(); }

void NavigationBar::setTitleTextAttributes(std::optional<TextAttributes> attributes) {
    titleTextAttributes_ = std::move(attributes);
    rebuild();
}

std::shared_ptr<Image> NavigationBar::backgroundImage(BarMetrics metrics) const {
    auto it = backgroundImages_.find(metrics);
    return it == backgroundImages_.end() ? nullptr : it->second;
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics) {
    // A null image is stored as a setting of its own: effectiveBackgroundImage then returns null
    // for these metrics instead of going on to the appearance or the default metrics.
    backgroundImages_[metrics] = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> NavigationBar::shadowImage() const { return shadowImage_ ? *shadowImage_ : nullptr; }

void NavigationBar::setShadowImage(std::shared_ptr<Image> image) {
    // Even a null image makes the optional hold a value, which tells draw to leave out the
    // hairline it paints when no shadow was ever set.
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

double NavigationBar::titleVerticalPositionAdjustment(BarMetrics metrics) const {
    auto it = titleAdjustments_.find(metrics);
    return it == titleAdjustments_.end() ? 0 : it->second;
}

void NavigationBar::setTitleVerticalPositionAdjustment(double adjustment, BarMetrics metrics) {
    titleAdjustments_[metrics] = adjustment;
    // Only the title's position depends on this, so a layout is enough and the views are kept.
    layoutBarContents();
}

TextAttributes NavigationBar::effectiveTitleTextAttributes() const {
    TextAttributes attributes;
    // One set of attributes is taken whole, not merged: if the bar's own set has a colour but no
    // font, the font is bold system 17, not the appearance's font.
    if (titleTextAttributes_) attributes = *titleTextAttributes_;
    else if (appearance_->titleTextAttributes) attributes = *appearance_->titleTextAttributes;
    if (!attributes.font) attributes.font = Font::boldSystemFont(17);
    if (!attributes.color) attributes.color = effectiveBarStyle() == BarStyle::Black ? Color::whiteColor() : Color::black();
    return attributes;
}

std::shared_ptr<Image> NavigationBar::effectiveBackgroundImage(BarMetrics metrics) const {
    // For landscape metrics the order is own landscape, appearance landscape, own default,
    // appearance default. An appearance image for landscape therefore wins over the bar's own
    // default image.
    auto own = backgroundImages_.find(metrics);
    if (own != backgroundImages_.end()) return own->second;
    auto fromAppearance = appearance_->backgroundImages.find(metrics);
    if (fromAppearance != appearance_->backgroundImages.end()) return fromAppearance->second;
    // The landscape bar falls back to the default bar's image, as on the device.
    if (metrics != BarMetrics::Default) return effectiveBackgroundImage(BarMetrics::Default);
    return nullptr;
}

std::shared_ptr<Image> NavigationBar::effectiveShadowImage() const {
    if (shadowImage_) return *shadowImage_;
    return appearance_->shadowImage ? *appearance_->shadowImage : nullptr;
}

BarMetrics NavigationBar::barMetrics() const {
    double height = bounds().height();
    auto top = topItem();
    // The prompt's strip is taken off first, so a landscape bar is not mistaken for a default one
    // just because it shows a prompt. A bar without height counts as default.
    if (top && !top->prompt().empty()) height -= kPromptHeight;
    return height > 0 && height <= kLandscapePhoneHeight ? BarMetrics::LandscapePhone : BarMetrics::Default;
}

std::string NavigationBar::displayedTitle() const {
    auto top = topItem();
    // A custom title view replaces the title text, so no title is displayed then.
    if (!top || top->titleView()) return {};
    return top->title();
}

void NavigationBar::makePendingViews() const {
    // Does nothing during a rebuild, so a view getter called from inside one returns what has been
    // built so far instead of starting another.
    if (!observed_->rebuildPending || rebuilding_) return;
    // The getters are const, but the pending views are built on demand, as a cache would be.
    auto* self = const_cast<NavigationBar*>(this);
    observed_->rebuildOutOfWindow = true;
    self->rebuild();
    observed_->rebuildOutOfWindow = false;
}

std::shared_ptr<View> NavigationBar::titleView() const {
    makePendingViews();
    return titleView_;
}

std::shared_ptr<ActionButtonView> NavigationBar::backButton() const {
    makePendingViews();
    return backButton_;
}

const std::vector<std::shared_ptr<View>>& NavigationBar::leftItemViews() const {
    makePendingViews();
    // This refers to the bar's live list, which the next rebuild clears and refills; copy it
    // before changing items while iterating.
    return leftViews_;
}

const std::vector<std::shared_ptr<View>>& NavigationBar::rightItemViews() const {
    makePendingViews();
    return rightViews_;
}

Size NavigationBar::sizeThatFits(Size size) const {
    double height = kHeight;
    auto top = topItem();
    if (top && !top->prompt().empty()) height += kPromptHeight;
    // A width of zero or less means no proposal, and the bar's current width is used. The proposed
    // height is ignored.
    return {size.width > 0 ? size.width : bounds().width(), height};
}

void NavigationBar::itemsChanged(bool animated) {
    // Observation is renewed at each change because the top item, the back item or their buttons
    // may now be different objects.
    observeItems();
    rebuild();
    if (animated) fade();
}

void NavigationBar::fade() {
    auto transition = Transition::create(Transition::kFade);
    transition->setDuration(kFadeDuration);
    layer()->addAnimation(transition, "fade");
}

void NavigationBar::stopObserving() {
    for (auto& [item, id] : observed_->items) item->removeObserver(id);
    for (auto& [item, id] : observed_->barItems) item->removeObserver(id);
    observed_->items.clear();
    observed_->barItems.clear();
}

void NavigationBar::observeItems() {
    stopObserving();
    // The bar holds the items and the items hold these callbacks, so a strong capture would form a
    // cycle. shared_from_this requires the bar to be owned by a shared_ptr, so it must not run
    // from the constructor.
    std::weak_ptr<NavigationBar> weakSelf = std::static_pointer_cast<NavigationBar>(shared_from_this());
    auto watch = [&](const std::shared_ptr<NavigationItem>& item) {
        // backItem is null when the stack has fewer than two items.
        if (!item) return;
        auto id = item->addObserver([weakSelf](bool animated) {
            if (auto self = weakSelf.lock()) self->itemsChanged(animated);
        });
        observed_->items.emplace_back(item, id);
    };
    auto top = topItem();
    watch(top);
    watch(backItem());
    if (!top) return;
    auto watchButton = [&](const std::shared_ptr<BarButtonItem>& item) {
        auto id = item->addObserver([weakSelf] {
            // A changed button leaves the set of observed items as it was, so the views are
            // rebuilt without observing again or fading.
            if (auto self = weakSelf.lock()) self->rebuild();
        });
        observed_->barItems.emplace_back(item, id);
    };
    for (const auto& item : top->leftBarButtonItems()) watchButton(item);
    for (const auto& item : top->rightBarButtonItems()) watchButton(item);
    // Only the back item's back button is shown here, so its other bar buttons are not watched.
    if (auto back = backItem(); back && back->backBarButtonItem()) watchButton(back->backBarButtonItem());
}

void NavigationBar::backButtonTapped() {
    // The pop may rebuild the bar and drop the button that was tapped.
    auto keep = sharedAs<NavigationBar>();
    popNavigationItem(true);
}

void NavigationBar::styleItemView(const std::shared_ptr<View>& view, BarButtonItem* item, bool backButton) {
    auto button = std::dynamic_pointer_cast<ActionButtonView>(view);
    // A custom view that is not an action button keeps the look it came with.
    if (!button) return;
    // A back button without an item of its own looks like a plain bar button item.
    static const std::shared_ptr<BarButtonItem> plainItem = BarButtonItem::create({});
    const BarItemState state = button->isEnabled() ? BarItemState::Normal : BarItemState::Disabled;
    BarItemStyle::apply(*button, item ? *item : *plainItem, *this, state, barMetrics(), backButton,
                        item ? item->width() : 0);
}

void NavigationBar::rebuild() {
    // Out of a window nothing shows the bar: its item views are made when it enters one
    // (didMoveToWindow) or is laid out, once, instead of at every change of its items on the way.
    if (rebuilding_) return;
    // The pending flag lets many changes collapse into one rebuild. The layout request makes sure
    // that layoutSubviews picks it up even if no window comes first.
    if (!window() && !observed_->rebuildOutOfWindow) {
        observed_->rebuildPending = true;
        setNeedsLayout();
        return;
    }
    observed_->rebuildPending = false;
    // Set while views are taken out and added, so that a change reported meanwhile cannot start a
    // second rebuild over half-filled lists.
    rebuilding_ = true;
    auto keep = sharedAs<NavigationBar>();
    // Old views leave the bar before the lists are cleared; afterwards nothing here would know
    // which subviews to remove.
    for (auto& view : leftViews_) view->removeFromSuperview();
    for (auto& view : rightViews_) view->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    if (titleView_) titleView_->removeFromSuperview();
    titleView_.reset();
    if (promptView_) promptView_->removeFromSuperview();
    promptView_.reset();
    if (backButton_) backButton_->removeFromSuperview();
    backButton_.reset();

    auto top = topItem();
    if (top) {
        TextAttributes titleAttributes = effectiveTitleTextAttributes();
        if (top->titleView()) {
            // A custom title view belongs to the item and is reused by each rebuild, whereas text
            // views are made anew.
            titleView_ = top->titleView();
        } else {
            titleView_ = std::make_shared<NavigationBarTextView>(top->title(), *titleAttributes.font, *titleAttributes.color,
                                                                 accessibility_trait::kHeader | accessibility_trait::kStaticText);
        }
        addSubview(titleView_);
        if (!top->prompt().empty()) {
            promptView_ = std::make_shared<NavigationBarTextView>(top->prompt(), Font::systemFont(13), *titleAttributes.color,
                                                                  accessibility_trait::kStaticText);
            addSubview(promptView_);
        }
        auto back = backItem();
        // Left items take the back button's place unless the top item says they supplement it. The
        // title and style come from the item below, not from the top one.
        bool showBack = back && !top->hidesBackButton() &&
                        (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton());
        if (showBack) {
            std::weak_ptr<NavigationBar> weakSelf = std::static_pointer_cast<NavigationBar>(shared_from_this());
            backButton_ = ActionButtonView::create(back->backButtonTitle(), [weakSelf](ActionButtonView&) {
                if (auto self = weakSelf.lock()) self->backButtonTapped();
            });
            backButton_->setAccessibilityIdentifier("BackButton");
            styleItemView(backButton_, back->backBarButtonItem().get(), true);
            // Sized after styling, so the width is that of the button as it will look.
            backButton_->sizeToFit();
            addSubview(backButton_);
        }
        for (const auto& item : top->leftBarButtonItems()) {
            // An item that gives no view is left out of the list, so it takes no width or spacing
            // in the layout.
            if (auto view = item->viewForBar()) {
                styleItemView(view, item.get(), false);
                leftViews_.push_back(view);
                addSubview(view);
            }
        }
        for (const auto& item : top->rightBarButtonItems()) {
            if (auto view = item->viewForBar()) {
                styleItemView(view, item.get(), false);
                rightViews_.push_back(view);
                addSubview(view);
            }
        }
    }
    layoutBarContents();
    setNeedsDisplay();
    rebuilding_ = false;
}

void NavigationBar::layoutSubviews() {
    if (observed_->rebuildPending) {
        // The rebuild ends in layoutBarContents, so laying out again here would be wasted work.
        makePendingViews();  // lays the contents out
        return;
    }
    layoutBarContents();
}

void NavigationBar::layoutBarContents() {
    Rect box = bounds();
    double barTop = 0;
    if (promptView_) {
        promptView_->setFrame(Rect(kNavigationBarMargin, 0, std::max(0.0, box.width() - 2 * kNavigationBarMargin), kPromptHeight));
        barTop = kPromptHeight;
    }
    // Below a prompt, the items and title share only the remaining height; a bar shorter than the
    // prompt leaves them 0.
    double barHeight = std::max(0.0, box.height() - barTop);
    auto centerIn = [&](View& view, double x) { BarItemStyle::place(view, x, barTop, barHeight); };

    // A back title that leaves the title no room becomes "Back", as the device's bar does; with
    // room again (the bar turned wider) it is whole again.
    if (backButton_ && titleView_) {
        auto back = backItem();
        const std::string full = back ? back->backButtonTitle() : backButton_->title();
        const auto showBackTitle = [&](const std::string& title) {
            // Setting a title asks for another layout; without this return each layout would cause
            // the next.
            if (backButton_->title() == title) return;
            backButton_->setTitle(title);
            styleItemView(backButton_, back ? back->backBarButtonItem().get() : nullptr, true);
            backButton_->sizeToFit();
        };
        double items = 0;
        for (const auto& view : leftViews_) items += alignedWidth(*view) + kNavigationBarSpacing;
        for (const auto& view : rightViews_) items += alignedWidth(*view) + kNavigationBarSpacing;
        // The button's width with the whole title, from its width now (without changing it: a
        // change asks for another layout).
        const auto textWidth = [&](const std::string& text) { return std::ceil(measureText(text, backButton_->font()).width); };
        // Swaps one text width for the other and keeps the padding: a button 60 wide showing text
        // of 34 would be 60 - 34 + 80 = 106 wide with a full title of 80.
        const double fullWidth = backButton_->frame().width() - textWidth(backButton_->title()) + textWidth(full);
        const double wanted = titleView_->sizeThatFits({box.width(), barHeight}).width;
        // In a bar 320 wide with no other items and a full back button of 100, the room is 320 -
        // 16 - 100 - 6 = 198. A title wanting 200 shortens the back title; one wanting 190 leaves
        // it whole.
        const double room = box.width() - 2 * kNavigationBarMargin - items - fullWidth - kNavigationBarSpacing;
        showBackTitle(room < wanted ? std::string(kShortBackTitle) : full);
    }
    double left = kNavigationBarMargin;
    if (backButton_) {
        centerIn(*backButton_, left);
        left += backButton_->frame().width() + kNavigationBarSpacing;
    }
    // An item's alignment rectangle, not its frame, abuts the margin and its neighbours; insets
    // wider than the margin still keep the view inside the bar.
    for (const auto& view : leftViews_) {
        const EdgeInsets insets = view->alignmentRectInsets();
        // With left at 8 and a left inset of 10, x would be -2 and is held at 0. If the view is 50
        // wide with no right inset, the next one starts from 0 + 10 + 40 + 6 = 56.
        const double x = std::max(box.x(), left - insets.left);
        centerIn(*view, x);
        left = x + insets.left + alignedWidth(*view) + kNavigationBarSpacing;
    }
    double right = box.width() - kNavigationBarMargin;
    // Right items are placed from the edge inwards, so the first in the list is the outermost. A
    // view 50 wide without insets in a bar of 320 goes to x 262, and the next one ends at 256.
    for (const auto& view : rightViews_) {
        const EdgeInsets insets = view->alignmentRectInsets();
        const double x = std::min(box.maxX() - view->frame().width(), right + insets.right - view->frame().width());
        centerIn(*view, x);
        right = x + insets.left - kNavigationBarSpacing;
    }
    if (titleView_) {
        Size wanted = titleView_->sizeThatFits({box.width(), barHeight});
        // A title view that reports no fitting width is given the size of its present frame.
        if (wanted.width <= 0) wanted = titleView_->frame().size;
        double available = std::max(0.0, right - left);
        double width = std::min(wanted.width, available);
        double height = std::min(wanted.height > 0 ? wanted.height : barHeight, barHeight);
        // Centred on the bar when there is room, else in the room between the items.
        double x = (box.width() - width) / 2;
        // With left 64 and right 312, a title of 100 stays centred at 110, while one of 250 is cut
        // to 248 and starts at 64. The inner max keeps the upper bound from falling below the
        // lower, which std::clamp requires, when the items leave no room.
        x = std::clamp(x, left, std::max(left, right - width));
        double adjustment = titleVerticalPositionAdjustment(barMetrics());
        // The count tells an adjustment of 0 set on the bar from none set at all; only the latter
        // takes the appearance's value.
        if (!titleAdjustments_.count(barMetrics())) {
            auto cached = appearance_->titleAdjustments.find(barMetrics());
            if (cached != appearance_->titleAdjustments.end()) adjustment = cached->second;
        }
        titleView_->setFrame(Rect(x, barTop + (barHeight - height) / 2 + adjustment, width, height));
    }
}

void NavigationBar::draw(GraphicsContext& context, const Rect&) {
    Rect box = bounds();
    if (auto image = effectiveBackgroundImage(barMetrics())) {
        context.drawImage(*image, box);
    } else {
        Color fill = plainFillColor();
        // Only an untinted translucent bar is let through slightly; a tint colour is painted as
        // plainFillColor gives it.
        if (effectiveTranslucent() && !effectiveBarTintColor()) fill = fill.withAlpha(0.95);
        context.setFillColor(fill);
        context.fillRect(box);
    }
    if (auto shadow = effectiveShadowImage()) {
        Size size = shadow->size();
        // The shadow is stretched to the bar's width at its own height and lies inside the bottom
        // edge: 3 points high in a bar of 44, it starts at y 41.
        context.drawImage(*shadow, Rect(0, box.maxY() - size.height, box.width(), size.height));
    } else if (!shadowImage_ && !appearance_->shadowImage) {
        context.setFillColor(Color::white(0, 0.3));
        context.fillRect(Rect(0, box.maxY() - 0.5, box.width(), 0.5));
    }
}

void NavigationBar::applyAppearance() {
    // Starts from an empty cache, so values the registry no longer gives disappear. The bar's own
    // settings are kept apart and are not touched.
    auto cache = std::make_unique<AppearanceCache>();
    const View* container = superview().get();
    cache->titleTextAttributes = Appearance::resolveTextAttributes(*this, container, Appearance::kTitleTextAttributes);
    for (BarMetrics metrics : {BarMetrics::Default, BarMetrics::LandscapePhone}) {
        int m = static_cast<int>(metrics);
        // Only values the registry has are stored; a missing key is what lets the lookup fall
        // through to the default metrics.
        if (auto image = Appearance::resolveImage(*this, container, Appearance::key(Appearance::kBackgroundImage, {m}))) {
            cache->backgroundImages[metrics] = *image;
        }
        if (auto adjustment = Appearance::resolveDouble(*this, container,
                                                        Appearance::key(Appearance::kTitleVerticalPositionAdjustment, {m}))) {
            cache->titleAdjustments[metrics] = *adjustment;
        }
    }
    cache->shadowImage = Appearance::resolveImage(*this, container, Appearance::kShadowImage);
    appearance_ = std::move(cache);
    applyBarAppearance(container);
}

void NavigationBar::didMoveToWindow() {
    // On leaving a window the views and cached appearance stay as they are.
    if (!window()) return;
    // The appearance must be read before the rebuild, which takes the title's font and colour from
    // the cache.
    applyAppearance();
    rebuild();
}

void NavigationBar::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    // Reads the items rather than the views, so describing a bar does not set off a pending
    // rebuild.
    items.push_back("title = \"" + displayedTitle() + "\"");
    items.push_back("items = " + std::to_string(items_.size()));
}

}  // namespace platform::ui
