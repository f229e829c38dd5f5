#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"

namespace platform {
class KeyValueObservation;
class ObserverToken;
}

namespace platform::ui {

class BarButtonItem;
class PopoverControllerDelegate;
class View;
class ViewController;

// The permitted directions of a popover's arrow (bits; the platform's numbers).
enum class PopoverArrowDirection : unsigned { Up = 1, Down = 2, Left = 4, Right = 8, Any = 15, Unknown = 0xFFFFFFFFu };
constexpr PopoverArrowDirection operator|(PopoverArrowDirection a, PopoverArrowDirection b) {
    return static_cast<PopoverArrowDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The pad's popover: a content controller shown in a floating panel whose arrow points at a
// rectangle of a view (or at a bar button item's view), over the rest of that view's window.
//
// Placement: the panel takes the content size (popoverContentSize, else the content's preferred
// content size, else 320 × 480) plus the arrow; a later change of the content's preferred size
// replaces the popover's own size and moves the panel; the first permitted direction in the order up
// (panel below the source), down (above), left (to the right), right (to the left) whose panel
// fits in the window (10 points in, below the status bar) wins, else the permitted one with the
// most room; the panel is then moved along the other axis to stay inside. Presenting from a bar
// button item adds the item's bar to the passthrough views.
//
// A finger that lifts outside the panel, not on a passthrough view, asks the delegate
// (popoverControllerShouldDismissPopover) and, unless it refuses, dismisses the popover
// (animated) and then tells popoverControllerDidDismissPopover. Touches on passthrough views go
// to them. The content controller appears and disappears with the panel (its view enters and
// leaves the window). The panel is a container named "PopoverController" for the appearance
// registry. When the interface turns, visible popovers ask their delegate
// (popoverControllerWillRepositionPopover) and move. A visible popover is held by the list of
// visible popovers until it is dismissed. Main thread only.
class PopoverController : public Object {
public:
    using BackgroundViewFactory = std::function<std::shared_ptr<View>()>;

    static constexpr double kArrowHeight = 13;
    static constexpr double kMargin = 10;
    static constexpr double kAnimationDuration = 0.2;
    static constexpr Size kDefaultContentSize{320, 480};

    static std::shared_ptr<PopoverController> create(std::shared_ptr<ViewController> contentViewController);
    PopoverController();
    ~PopoverController() override;

    const std::shared_ptr<ViewController>& contentViewController() const { return content_; }
    void setContentViewController(std::shared_ptr<ViewController> controller, bool animated = false);
    // Zero: the content's preferred content size (else kDefaultContentSize).
    Size popoverContentSize() const { return contentSize_; }
    void setPopoverContentSize(Size size, bool animated = false);

    void presentFromRect(const Rect& rect, const std::shared_ptr<View>& view, PopoverArrowDirection permittedArrowDirections,
                         bool animated);
    void presentFromBarButtonItem(const std::shared_ptr<BarButtonItem>& item, PopoverArrowDirection permittedArrowDirections,
                                  bool animated);
    // Takes the popover off the screen; tells the delegate nothing.
    void dismiss(bool animated);
    bool isPopoverVisible() const { return visible_; }
    // Where the arrow points now (Unknown while not shown).
    PopoverArrowDirection popoverArrowDirection() const { return arrowDirection_; }

    std::shared_ptr<PopoverControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PopoverControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Views that keep getting touches while the popover shows (held weakly).
    std::vector<std::shared_ptr<View>> passthroughViews() const;
    void setPassthroughViews(const std::vector<std::shared_ptr<View>>& views);
    // What draws the panel's background (a view filling the panel under the content); unset:
    // a plain rounded panel with an arrow toward the source on the side the content leaves free.
    // A background keeps `contentInsets` around the content inside its border and gives the
    // arrow's side `arrowHeight` more; the panel grows by both around the content's size.
    void setBackgroundViewFactory(BackgroundViewFactory factory, EdgeInsets contentInsets = {}, double arrowHeight = kArrowHeight) {
        backgroundFactory_ = std::move(factory);
        backgroundInsets_ = contentInsets;
        backgroundArrowHeight_ = arrowHeight;
    }

    // Runs after every placement of the panel (presenting, a new content size, a turn of the
    // interface), once the panel, the background and the content have their frames: a background
    // view that draws its own arrow follows popoverArrowDirection and the source from here.
    using PlacementHandler = std::function<void(PopoverController&)>;
    void setPlacementHandler(PlacementHandler handler) { placementHandler_ = std::move(handler); }

    // The panel on screen (null while not shown) and the source it points at.
    std::shared_ptr<View> panelView() const { return panel_; }
    Rect sourceRect() const { return sourceRect_; }
    std::shared_ptr<View> sourceView() const { return sourceView_.lock(); }

    // What a finger lifting outside the panel does.
    void tapOutside();

    static std::vector<std::shared_ptr<PopoverController>> visiblePopovers();
    // Takes every popover off the screen without telling anyone.
    static void resetForTesting();

private:
    Size effectiveContentSize() const;
    void place();
    void placeOnce();
    void installContent();
    void reposition();
    void removeFromScreen();

    std::shared_ptr<ViewController> content_;
    Size contentSize_;
    std::weak_ptr<PopoverControllerDelegate> delegate_;
    std::vector<std::weak_ptr<View>> passthrough_;
    BackgroundViewFactory backgroundFactory_;
    EdgeInsets backgroundInsets_;
    double backgroundArrowHeight_ = kArrowHeight;
    PlacementHandler placementHandler_;
    std::weak_ptr<View> sourceView_;
    Rect sourceRect_;
    PopoverArrowDirection permitted_ = PopoverArrowDirection::Any;
    PopoverArrowDirection arrowDirection_ = PopoverArrowDirection::Unknown;
    bool visible_ = false;
    bool placing_ = false;
    bool placeAgain_ = false;
    std::shared_ptr<View> overlay_;
    std::shared_ptr<View> panel_;
    std::shared_ptr<View> background_;
    std::unique_ptr<ObserverToken> rotationObservation_;
    std::unique_ptr<KeyValueObservation> contentSizeObservation_;
};

}  // namespace platform::ui
