#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/BarTypes.h"
#include "platform/ui/BarView.h"

namespace platform::ui {

class BarButtonItem;
class Image;

// A bar of bar button items, laid out from the left: items are as wide as their views (or their
// `width`), fixed spaces take their width, and flexible spaces share what is left of the bar's
// width. A tap on an item's button runs the item's action. Items are followed: a change of an
// item shows at once.
//
// Look: bar style, bar tint, translucency and a background and shadow image per bar position
// (and, for the background, per bar metrics); what the toolbar has not been given is taken from
// the appearance registry (class "Toolbar" and its containers) when it moves into a window.
// Animated item changes cross-fade the bar. Main thread only.
class Toolbar : public BarView {
public:
    static constexpr double kHeight = 44;
    static constexpr double kMargin = 12;
    static constexpr double kSpacing = 8;
    static constexpr double kFadeDuration = 0.25;

    static std::shared_ptr<Toolbar> create(const Rect& frame = {});
    explicit Toolbar(const Rect& frame);
    ~Toolbar() override;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    // A null image set here means "no image" (it hides an appearance image).
    std::shared_ptr<Image> backgroundImage(BarPosition position = BarPosition::Any,
                                           BarMetrics metrics = BarMetrics::Default) const;
    void setBackgroundImage(std::shared_ptr<Image> image, BarPosition position = BarPosition::Any,
                            BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<Image> shadowImage(BarPosition position = BarPosition::Any) const;
    void setShadowImage(std::shared_ptr<Image> image, BarPosition position = BarPosition::Any);

    // The look in effect (this toolbar's, else the registry's, else the default).
    std::shared_ptr<Image> effectiveBackgroundImage(BarPosition position, BarMetrics metrics) const;

    // The views showing the items (spaces have none), in order.
    const std::vector<std::shared_ptr<View>>& itemViews() const { return itemViews_; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    void didMoveToWindow() override;
    std::string debugText() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    struct AppearanceCache;

    void rebuild();
    void layoutItems();
    void observeItems();
    void stopObserving();
    void applyAppearance();
    void styleItemView(const std::shared_ptr<View>& view, BarButtonItem& item);

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;
    std::vector<std::pair<std::shared_ptr<BarButtonItem>, std::uint64_t>> observations_;
    std::map<std::pair<BarPosition, BarMetrics>, std::shared_ptr<Image>> backgroundImages_;
    std::map<BarPosition, std::shared_ptr<Image>> shadowImages_;
    std::unique_ptr<AppearanceCache> appearance_;
    bool rebuilding_ = false;
};

}  // namespace platform::ui
