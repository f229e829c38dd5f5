#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarTypes.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/BarView.h"

namespace platform::ui {

class ActionButtonView;
class BarButtonItem;
class Image;
class NavigationBarDelegate;
class NavigationItem;

// The bar at the top of a navigation stack: a stack of navigation items, of which it shows the
// top one: its title (or title view) in the middle, its left items (or a back button titled after
// the item below) on the left and its right items on the right, and its prompt above.
//
// A tap on the back button asks the delegate whether to pop (`shouldPopItem`); by default the bar
// pops its top item itself. A navigation controller answers no and pops its screen instead,
// which sets the bar's items. A tap on an item's button runs the item's action. Items are
// followed: a change of the top item (title, buttons) shows at once. Item views are lined up by
// their alignment rectangles (`View::alignmentRectInsets`): the margins and the spacing are kept
// between those, so a view with insets reaches past them by its insets.
//
// Look: bar style, bar tint, translucency, title text attributes, background image per bar
// metrics and a shadow image. What the bar has not been given is taken from the appearance
// registry (class "NavigationBar" and its containers) when the bar moves into a window.
// Animated changes cross-fade the bar (a "fade" transition). Main thread only.
class NavigationBar : public BarView {
public:
    static constexpr double kHeight = 44;
    static constexpr double kLandscapePhoneHeight = 32;
    static constexpr double kPromptHeight = 30;
    static constexpr double kFadeDuration = 0.25;

    static std::shared_ptr<NavigationBar> create(const Rect& frame = {});
    explicit NavigationBar(const Rect& frame);
    ~NavigationBar() override;

    // Items, bottom first.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    std::shared_ptr<NavigationItem> topItem() const;
    // The item below the top one (whose back title the back button shows).
    std::shared_ptr<NavigationItem> backItem() const;
    void pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated);
    // The popped item, or null when the delegate refused or the bar holds one item or none.
    std::shared_ptr<NavigationItem> popNavigationItem(bool animated);
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);

    std::shared_ptr<NavigationBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationBarDelegate> delegate) { delegate_ = std::move(delegate); }

    // Look as set on this bar beyond BarView's (nullopt: not set, the appearance registry or the
    // default applies).
    std::optional<TextAttributes> titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(std::optional<TextAttributes> attributes);
    // A null image set here means "no image" (it hides an appearance image).
    std::shared_ptr<Image> backgroundImage(BarMetrics metrics = BarMetrics::Default) const;
    void setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<Image> shadowImage() const;
    void setShadowImage(std::shared_ptr<Image> image);
    double titleVerticalPositionAdjustment(BarMetrics metrics = BarMetrics::Default) const;
    void setTitleVerticalPositionAdjustment(double adjustment, BarMetrics metrics = BarMetrics::Default);

    // The look in effect: this bar's, else the appearance registry's (as read when the bar last
    // moved into a window), else the default.
    TextAttributes effectiveTitleTextAttributes() const;
    std::shared_ptr<Image> effectiveBackgroundImage(BarMetrics metrics) const;
    std::shared_ptr<Image> effectiveShadowImage() const;
    // LandscapePhone when the bar is as short as a phone's landscape bar, else Default.
    BarMetrics barMetrics() const;

    // What the bar shows now: the title text (the top item's title, empty with a title view),
    // the view showing it, the back button (null when none) and the items' views. A bar out of a
    // window makes its views at its next layout or on entering one; asking for them makes them now.
    std::string displayedTitle() const;
    std::shared_ptr<View> titleView() const;
    std::shared_ptr<ActionButtonView> backButton() const;
    const std::vector<std::shared_ptr<View>>& leftItemViews() const;
    const std::vector<std::shared_ptr<View>>& rightItemViews() const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    void didMoveToWindow() override;
    std::string debugText() const override { return displayedTitle(); }
    void describeProperties(std::vector<std::string>& items) const override;

protected:
    void barStyleChanged() override;

private:
    struct Observed;
    struct AppearanceCache;

    void itemsChanged(bool animated);
    void rebuild();
    void makePendingViews() const;
    void layoutBarContents();
    void observeItems();
    void stopObserving();
    void fade();
    void backButtonTapped();
    void applyAppearance();
    void styleItemView(const std::shared_ptr<View>& view, BarButtonItem* item, bool backButton);

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::weak_ptr<NavigationBarDelegate> delegate_;
    std::optional<TextAttributes> titleTextAttributes_;
    std::map<BarMetrics, std::shared_ptr<Image>> backgroundImages_;
    std::optional<std::shared_ptr<Image>> shadowImage_;
    std::map<BarMetrics, double> titleAdjustments_;
    std::unique_ptr<AppearanceCache> appearance_;

    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> promptView_;
    std::shared_ptr<ActionButtonView> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::unique_ptr<Observed> observed_;
    bool rebuilding_ = false;
};

}  // namespace platform::ui
