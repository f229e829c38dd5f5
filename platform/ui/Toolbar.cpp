/*
 * Shows a row of bar items by asking each for its view, styling it and placing it from left to
 * right. Setting the items subscribes to them, and any notification rebuilds all the views. On
 * entering a window the bar reads its registry look into a cache, which draw consults after the
 * images set on the bar itself.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

#include "platform/ui/ActionButtonView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarItemStyle.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Transition.h"

namespace platform::ui {

// Holds only what the registry supplied, apart from the bar's own images, so that it can be
// replaced as a whole.
struct Toolbar::AppearanceCache {
    std::map<std::pair<BarPosition, BarMetrics>, std::shared_ptr<Image>> backgroundImages;
};

std::shared_ptr<Toolbar> Toolbar::create(const Rect& frame) { return std::make_shared<Toolbar>(frame); }

// The cache exists from the start, because effectiveBackgroundImage reads it without a null check
// even before the bar has a window.
Toolbar::Toolbar(const Rect& frame) : BarView(frame), appearance_(std::make_unique<AppearanceCache>()) {}

// Items may outlive the bar, so its observers are taken off them here.
Toolbar::~Toolbar() { stopObserving(); }

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated) {
    // Nulls go first, as the loops over items_ use each item unchecked.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // Compares pointers: the same objects in the same order change nothing, and no fade is run
    // either.
    if (items == items_) return;
    items_ = std::move(items);
    observeItems();
    rebuild();
    if (animated) {
        auto transition = Transition::create(Transition::kFade);
        transition->setDuration(kFadeDuration);
        layer()->addAnimation(transition, "fade");
    }
}

std::shared_ptr<Image> Toolbar::backgroundImage(BarPosition position, BarMetrics metrics) const {
    auto it = backgroundImages_.find({position, metrics});
    return it == backgroundImages_.end() ? nullptr : it->second;
}

void Toolbar::setBackgroundImage(std::shared_ptr<Image> image, BarPosition position, BarMetrics metrics) {
    // A null image is stored as an entry, not erased. The lookup then finds it and stops, which is
    // how it hides a registry image.
    backgroundImages_[{position, metrics}] = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> Toolbar::shadowImage(BarPosition position) const {
    auto it = shadowImages_.find(position);
    return it == shadowImages_.end() ? nullptr : it->second;
}

void Toolbar::setShadowImage(std::shared_ptr<Image> image, BarPosition position) {
    shadowImages_[position] = std::move(image);
    setNeedsDisplay();
}

// Tries the bar's own images, then the cache, each for the exact position and then Any, and only
// then starts over with Default metrics. So for LandscapePhone, a registry image made for those
// metrics wins over the bar's own Default image. The recursion goes one level deep at most.
std::shared_ptr<Image> Toolbar::effectiveBackgroundImage(BarPosition position, BarMetrics metrics) const {
    for (BarPosition p : {position, BarPosition::Any}) {
        if (auto it = backgroundImages_.find({p, metrics}); it != backgroundImages_.end()) return it->second;
    }
    for (BarPosition p : {position, BarPosition::Any}) {
        if (auto it = appearance_->backgroundImages.find({p, metrics}); it != appearance_->backgroundImages.end()) {
            return it->second;
        }
    }
    if (metrics != BarMetrics::Default) return effectiveBackgroundImage(position, BarMetrics::Default);
    return nullptr;
}

void Toolbar::stopObserving() {
    // Each observation owns its item, so the item is still there to unsubscribe from after items_
    // has been replaced.
    for (auto& [item, id] : observations_) item->removeObserver(id);
    observations_.clear();
}

void Toolbar::observeItems() {
    stopObserving();
    // Weak, because the bar owns the items and the items own this callback: a strong pointer would
    // keep both alive for ever. Needs a toolbar held by a shared_ptr, as create makes it.
    std::weak_ptr<Toolbar> weakSelf = std::static_pointer_cast<Toolbar>(shared_from_this());
    for (const auto& item : items_) {
        auto id = item->addObserver([weakSelf] {
            if (auto self = weakSelf.lock()) self->rebuild();
        });
        observations_.emplace_back(item, id);
    }
}

void Toolbar::styleItemView(const std::shared_ptr<View>& view, BarButtonItem& item) {
    auto button = std::dynamic_pointer_cast<ActionButtonView>(view);
    // Views of another kind keep their own look.
    if (!button) return;
    const BarItemState state = item.isEnabled() ? BarItemState::Normal : BarItemState::Disabled;
    // Heights above 0 and up to 32 use the landscape metrics. A bar not yet sized has height 0 and
    // counts as Default, like the usual 44.
    const BarMetrics metrics =
        bounds().height() > 0 && bounds().height() <= 32 ? BarMetrics::LandscapePhone : BarMetrics::Default;
    BarItemStyle::apply(*button, item, *this, state, metrics, false, item.width());
}

void Toolbar::rebuild() {
    // Fetching or styling a view may make an item notify its observers; such a nested call returns
    // here instead of changing itemViews_ during the loop.
    if (rebuilding_) return;
    rebuilding_ = true;
    // Keeps the bar alive to the end, even if the view changes below release its last other owner.
    auto keep = sharedAs<Toolbar>();
    for (auto& view : itemViews_) view->removeFromSuperview();
    itemViews_.clear();
    for (const auto& item : items_) {
        auto view = item->viewForBar();
        if (!view) continue;
        styleItemView(view, *item);
        itemViews_.push_back(view);
        addSubview(view);
    }
    layoutItems();
    rebuilding_ = false;
}

void Toolbar::layoutSubviews() { layoutItems(); }

// Two passes: the first measures what is taken, the second places. Take a bar 320 wide with two
// 50-wide buttons around one flexible space. Then used is 100, spacing is 16 and room is 320 - 24
// - 100 - 16 = 180. The buttons start at 12 and 258, and the second ends at 308, exactly one
// margin from the right edge.
void Toolbar::layoutItems() {
    Rect box = bounds();
    // Widths first: views and fixed spaces take theirs, flexible spaces share the rest.
    double used = 0;
    std::size_t flexible = 0;
    std::size_t slots = 0;
    for (const auto& item : items_) {
        ++slots;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            ++flexible;
        } else if (item->isSpace()) {
            used += item->width();
        } else if (auto view = item->view()) {
            used += view->frame().width();
        }
    }
    double spacing = slots > 1 ? kSpacing * static_cast<double>(slots - 1) : 0;
    // Never negative: when the items need more than the bar has, flexible spaces shrink to 0 and
    // the row runs on past the right edge.
    double room = std::max(0.0, box.width() - 2 * kMargin - used - spacing);
    double flexibleWidth = flexible ? room / static_cast<double>(flexible) : 0;
    double x = kMargin;
    for (const auto& item : items_) {
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            x += flexibleWidth + kSpacing;
            continue;
        }
        if (item->isSpace()) {
            x += item->width() + kSpacing;
            continue;
        }
        auto view = item->view();
        if (!view) continue;
        BarItemStyle::place(*view, x, 0, box.height());
        x += view->frame().width() + kSpacing;
    }
}

// Height is fixed; a proposed width of 0 or less falls back to the present one.
Size Toolbar::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : bounds().width(), kHeight}; }

void Toolbar::draw(GraphicsContext& context, const Rect&) {
    Rect box = bounds();
    BarMetrics metrics = box.height() <= 32 ? BarMetrics::LandscapePhone : BarMetrics::Default;
    // The bar draws itself as a bottom bar wherever it stands, so images set for Top or
    // TopAttached are not used here.
    if (auto image = effectiveBackgroundImage(BarPosition::Bottom, metrics)) {
        context.drawImage(*image, box);
    } else {
        context.setFillColor(plainFillColor());
        context.fillRect(box);
    }
    // Falls back from Bottom to Any. The image is stretched across the bar's width at its own
    // height along the top edge; without one, a line half a point high takes its place.
    if (auto shadow = shadowImage(BarPosition::Bottom) ? shadowImage(BarPosition::Bottom) : shadowImage(BarPosition::Any)) {
        context.drawImage(*shadow, Rect(0, 0, box.width(), shadow->size().height));
    } else {
        context.setFillColor(Color::white(0, 0.3));
        context.fillRect(Rect(0, 0, box.width(), 0.5));
    }
}

void Toolbar::applyAppearance() {
    // Built afresh and swapped in, so nothing found under a former container remains.
    auto cache = std::make_unique<AppearanceCache>();
    const View* container = superview().get();
    for (BarPosition position : {BarPosition::Any, BarPosition::Bottom, BarPosition::Top, BarPosition::TopAttached}) {
        for (BarMetrics metrics : {BarMetrics::Default, BarMetrics::LandscapePhone}) {
            auto key = Appearance::key(Appearance::kBackgroundImage, {static_cast<int>(position), static_cast<int>(metrics)});
            // An empty result leaves no entry, which lets the lookup go on to its next candidate.
            if (auto image = Appearance::resolveImage(*this, container, key)) cache->backgroundImages[{position, metrics}] = *image;
        }
    }
    appearance_ = std::move(cache);
    applyBarAppearance(container);
}

void Toolbar::didMoveToWindow() {
    // Leaving a window keeps the last look and views.
    if (!window()) return;
    applyAppearance();
    // After applyAppearance, because styling is handed this toolbar and should meet its new look.
    rebuild();
    setNeedsDisplay();
}

// Titles only, in order: Edit, a space and Done give "Edit | Done".
std::string Toolbar::debugText() const {
    std::string text;
    for (const auto& item : items_) {
        if (item->isSpace() || item->title().empty()) continue;
        if (!text.empty()) text += " | ";
        text += item->title();
    }
    return text;
}

void Toolbar::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("items = " + std::to_string(items_.size()));
}

}  // namespace platform::ui
