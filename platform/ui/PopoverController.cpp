/*
 * Shows a content view controller in a panel beside a source rectangle, under an overlay that
 * catches touches elsewhere in the window. Presenting builds the overlay and panel, loads the
 * content, and then place() picks a side, sets the frames and installs the content; rotation and
 * changes of preferred size lead back to place(). A list of strong references holds the popovers
 * being shown, while callbacks and the overlay hold them weakly. Dismissal clears the visible flag
 * at once, though the views may stay until a fade ends.
 */
#include "platform/ui/PopoverController.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Holding strong references keeps a popover alive while it shows, even if its presenter lets go of
// it. The list may own the last reference, so code that removes an entry must first hold its own.
std::vector<std::shared_ptr<PopoverController>>& popoverVisibleList() {
    static std::vector<std::shared_ptr<PopoverController>> list;
    return list;
}

// Covers the window while a popover shows: lets touches through to passthrough views and
// reports a finger lifting anywhere else outside the panel.
class PopoverOverlayView : public View {
public:
    // The popover owns this view through overlay_, so the reference back is weak to avoid a cycle.
    PopoverOverlayView(const Rect& frame, std::weak_ptr<PopoverController> popover)
        : View(frame), popover_(std::move(popover)) {}

    // A hit on the panel or its content is returned unchanged. Only a hit on the overlay itself is
    // tested against the passthrough views, and nullptr then makes the overlay transparent to that
    // touch.
    std::shared_ptr<View> hitTest(Point point, const Event* event) override {
        auto hit = View::hitTest(point, event);
        if (hit.get() != this) return hit;
        auto popover = popover_.lock();
        if (!popover) return hit;
        for (const auto& view : popover->passthroughViews()) {
            // Points can be converted only between views of the same window, so detached views and
            // those in other windows are skipped.
            if (!view->window() || view->window() != window()) continue;
            Point local = view->convertPointFrom(point, this);
            if (view->pointInside(local, event) && !view->isHidden()) return nullptr;
        }
        return hit;
    }

    // Beginning, moving and cancelling do nothing on purpose: a cancelled touch must not dismiss
    // the popover, only a lifted one.
    void touchesBegan(const TouchSet&, const Event*) override {}
    void touchesMoved(const TouchSet&, const Event*) override {}
    void touchesCancelled(const TouchSet&, const Event*) override {}
    void touchesEnded(const TouchSet&, const Event*) override {
        if (auto popover = popover_.lock()) popover->tapOutside();
    }

private:
    std::weak_ptr<PopoverController> popover_;
};

// The panel: white and rounded, with an arrow from the side the content leaves free toward the
// source, unless a background view draws it. Beside the arrow that side shows what lies under it
// and takes no touches (they reach the overlay: outside the popover).
class PopoverPanelView : public View {
public:
    static constexpr double kCornerRadius = 8;
    static constexpr double kArrowHalfBase = 13;

    // `plain` is true when no background factory is set, and the panel then draws its own body and
    // arrow. It is not opaque because the corners and the strips beside the arrow stay undrawn.
    explicit PopoverPanelView(bool plain) : plain_(plain) { setOpaque(false); }
    bool drawsContent() const override { return plain_; }
    // `along`: where the source's middle lies along the arrow's side (x for up and down, y for
    // left and right), in the panel's coordinates.
    void setArrow(PopoverArrowDirection direction, double along) {
        direction_ = direction;
        along_ = along;
        setNeedsDisplay();
    }
    // The arrow's whole bounding box counts as inside, including the corners the triangle leaves
    // empty.
    bool pointInside(Point point, const Event* event) const override {
        if (!plain_ || !isArrowSide()) return View::pointInside(point, event);
        return body().contains(point) || arrowBox().contains(point);
    }
    void draw(GraphicsContext& context, const Rect&) override {
        if (!plain_) return;
        const Rect b = body();
        context.setFillColor(Color::white(0.98));
        context.beginPath();
        context.addRoundedRect(b, kCornerRadius);
        context.fillPath();
        if (!isArrowSide()) return;
        const Rect box = arrowBox();
        context.beginPath();
        switch (direction_) {
            case PopoverArrowDirection::Up:
                // Each case runs from one end of the base, which touches the body, to the tip on
                // the panel's outer edge and on to the other end of the base.
                context.moveTo({box.minX(), box.maxY()});
                context.lineTo({box.midX(), box.minY()});
                context.lineTo({box.maxX(), box.maxY()});
                break;
            case PopoverArrowDirection::Down:
                context.moveTo({box.minX(), box.minY()});
                context.lineTo({box.midX(), box.maxY()});
                context.lineTo({box.maxX(), box.minY()});
                break;
            case PopoverArrowDirection::Left:
                context.moveTo({box.maxX(), box.minY()});
                context.lineTo({box.minX(), box.midY()});
                context.lineTo({box.maxX(), box.maxY()});
                break;
            // Only Right gets here, as isArrowSide() has already turned away directions without an
            // arrow.
            default:
                context.moveTo({box.minX(), box.minY()});
                context.lineTo({box.maxX(), box.midY()});
                context.lineTo({box.minX(), box.maxY()});
                break;
        }
        context.closePath();
        context.fillPath();
    }

private:
    bool isVertical() const { return direction_ == PopoverArrowDirection::Up || direction_ == PopoverArrowDirection::Down; }
    bool isArrowSide() const { return isVertical() || direction_ == PopoverArrowDirection::Left || direction_ == PopoverArrowDirection::Right; }
    // The panel less the arrow's side.
    Rect body() const {
        const Rect b = bounds();
        const double h = PopoverController::kArrowHeight;
        switch (direction_) {
            case PopoverArrowDirection::Up: return Rect(b.minX(), b.minY() + h, b.width(), b.height() - h);
            case PopoverArrowDirection::Down: return Rect(b.minX(), b.minY(), b.width(), b.height() - h);
            case PopoverArrowDirection::Left: return Rect(b.minX() + h, b.minY(), b.width() - h, b.height());
            case PopoverArrowDirection::Right: return Rect(b.minX(), b.minY(), b.width() - h, b.height());
            default: return b;
        }
    }
    // The arrow's bounding box on its side, its base on the straight part of the body's edge.
    Rect arrowBox() const {
        const Rect b = bounds();
        const double h = PopoverController::kArrowHeight;
        const double length = isVertical() ? b.width() : b.height();
        // The arrow's middle keeps 8 + 13 = 21 points from either end, clear of the rounded
        // corners. On a side of 320 points, an `along_` of 5 becomes 21 and the base runs from 8
        // to 34. A side shorter than 42 has no such range, and std::clamp must not be given
        // crossed bounds, so the arrow is centred instead.
        const double lowest = kCornerRadius + kArrowHalfBase;
        const double at = length < 2 * lowest ? length / 2 : std::clamp(along_, lowest, length - lowest);
        switch (direction_) {
            case PopoverArrowDirection::Up: return Rect(at - kArrowHalfBase, b.minY(), 2 * kArrowHalfBase, h);
            case PopoverArrowDirection::Down: return Rect(at - kArrowHalfBase, b.maxY() - h, 2 * kArrowHalfBase, h);
            case PopoverArrowDirection::Left: return Rect(b.minX(), at - kArrowHalfBase, h, 2 * kArrowHalfBase);
            default: return Rect(b.maxX() - h, at - kArrowHalfBase, h, 2 * kArrowHalfBase);
        }
    }

    bool plain_;
    PopoverArrowDirection direction_ = PopoverArrowDirection::Unknown;
    double along_ = 0;
};

}  // namespace

std::shared_ptr<PopoverController> PopoverController::create(std::shared_ptr<ViewController> contentViewController) {
    auto popover = std::make_shared<PopoverController>();
    popover->content_ = std::move(contentViewController);
    return popover;
}

PopoverController::PopoverController() = default;
PopoverController::~PopoverController() = default;

void PopoverController::setContentViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (controller == content_) return;
    if (visible_ && content_) {
        if (auto view = content_->viewIfLoaded(); view && view->superview() == panel_) view->removeFromSuperview();
    }
    // installContent() observes a controller only when no observation exists, so the old one has
    // to go for the new content to be watched.
    contentSizeObservation_.reset();
    content_ = std::move(controller);
    if (!visible_) return;
    // Loading the view first lets it set its preferred size before place() reads it.
    if (content_) content_->view();
    place();
    // place() returns early when the source view is gone; this call still puts the new content
    // into the panel.
    installContent();
    if (animated) {
        auto fade = Transition::create(Transition::kFade);
        fade->setDuration(kAnimationDuration);
        panel_->layer()->addAnimation(fade, "fade");
    }
}

// A size with a zero or negative side counts as unset, and effectiveContentSize() then falls back
// to the content's preference.
void PopoverController::setPopoverContentSize(Size size, bool animated) {
    contentSize_ = size;
    if (!visible_) return;
    if (!animated) {
        place();
        return;
    }
    std::weak_ptr<PopoverController> weakSelf = std::static_pointer_cast<PopoverController>(shared_from_this());
    View::animate(kAnimationDuration, [weakSelf] {
        if (auto self = weakSelf.lock()) self->place();
    });
}

// The size set on the popover wins, then the content's preferred size, then the default. Both
// sides must be positive for a size to count: 320 by 0 is passed over as a whole.
Size PopoverController::effectiveContentSize() const {
    if (contentSize_.width > 0 && contentSize_.height > 0) return contentSize_;
    if (content_) {
        Size preferred = content_->preferredContentSize();
        if (preferred.width > 0 && preferred.height > 0) return preferred;
    }
    return kDefaultContentSize;
}

// Views that have been destroyed since they were set are left out of the result, though their
// expired entries stay in passthrough_.
std::vector<std::shared_ptr<View>> PopoverController::passthroughViews() const {
    std::vector<std::shared_ptr<View>> views;
    for (const auto& weak : passthrough_) {
        if (auto view = weak.lock()) views.push_back(std::move(view));
    }
    return views;
}

void PopoverController::setPassthroughViews(const std::vector<std::shared_ptr<View>>& views) {
    passthrough_.assign(views.begin(), views.end());
}

void PopoverController::presentFromBarButtonItem(const std::shared_ptr<BarButtonItem>& item,
                                                 PopoverArrowDirection permittedArrowDirections, bool animated) {
    auto view = item ? item->view() : nullptr;
    if (view && view->window()) {
        presentFromRect(view->bounds(), view, permittedArrowDirections, animated);
        // The bar's other buttons stay usable, as on the device.
        if (auto bar = view->superview()) {
            auto views = passthroughViews();
            // The bar is added once, however often the popover is presented from it; the entry
            // remains after dismissal until setPassthroughViews() replaces the list.
            if (std::find(views.begin(), views.end(), bar) == views.end()) passthrough_.push_back(bar);
        }
        return;
    }
    // An item whose view is not in a window has nothing to point at, so the popover is anchored to
    // an empty rectangle in the key window.
    auto window = Window::keyWindow();
    if (window) presentFromRect(Rect(), window, permittedArrowDirections, animated);
}

// Does nothing without content or without a source view in a window. Presenting while already
// visible replaces the old views without fading them or telling the delegate.
void PopoverController::presentFromRect(const Rect& rect, const std::shared_ptr<View>& view,
                                        PopoverArrowDirection permittedArrowDirections, bool animated) {
    if (!view || !content_) return;
    auto window = view->window();
    if (!window) return;
    auto self = std::static_pointer_cast<PopoverController>(shared_from_this());
    if (visible_) removeFromScreen();
    sourceView_ = view;
    sourceRect_ = rect;
    permitted_ = permittedArrowDirections;
    visible_ = true;
    auto& list = popoverVisibleList();
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);

    overlay_ = std::make_shared<PopoverOverlayView>(window->bounds(), self);
    overlay_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    panel_ = std::make_shared<PopoverPanelView>(!backgroundFactory_);
    Appearance::addContainerName(*panel_, "PopoverController");
    if (backgroundFactory_) {
        background_ = backgroundFactory_();
        if (background_) panel_->addSubview(background_);
    }
    overlay_->addSubview(panel_);
    // The overlay must be in the window before place() runs, because placeOnce() reads the window
    // from it.
    window->addSubview(overlay_);
    // The content sets its size as its view loads: loaded first, the panel is placed at that size.
    content_->view();
    place();
    installContent();

    // The popover owns the observation, so a strong capture would keep it alive through its own
    // callback.
    std::weak_ptr<PopoverController> weakSelf = self;
    rotationObservation_ = std::make_unique<ObserverToken>(NotificationCenter::defaultCenter().addObserver(
        ApplicationWindows::kDidChangeStatusBarOrientationNotification, [weakSelf](const Notification&) {
            if (auto popover = weakSelf.lock()) popover->reposition();
        }));
    if (animated) {
        panel_->setAlpha(0);
        auto panel = panel_;
        View::animate(kAnimationDuration, [panel] { panel->setAlpha(1); });
    }
}

// Fits the content inside the background's insets, with the arrow's height added on the side it
// occupies. With insets of 5 and an arrow of 20, direction Up gives a top inset of 25 and 5 on the
// other sides. It can be called repeatedly: the observation and the subview are added only if
// absent.
void PopoverController::installContent() {
    if (!panel_ || !content_) return;
    auto view = content_->view();
    Rect box = panel_->bounds();
    EdgeInsets inset = backgroundInsets_;
    const double arrow = backgroundArrowHeight_;
    switch (arrowDirection_) {
        case PopoverArrowDirection::Up: inset.top += arrow; break;
        case PopoverArrowDirection::Down: inset.bottom += arrow; break;
        case PopoverArrowDirection::Left: inset.left += arrow; break;
        case PopoverArrowDirection::Right: inset.right += arrow; break;
        default: break;
    }
    // A size the content prefers later (its screen's view loads as it enters the window, it
    // re-measures, its table grew, a screen was pushed) replaces any size set on the popover, as
    // on the device.
    if (!contentSizeObservation_) {
        std::weak_ptr<PopoverController> weakSelf = std::static_pointer_cast<PopoverController>(shared_from_this());
        contentSizeObservation_ = std::make_unique<KeyValueObservation>(
            content_->keyValueObservable().observe("preferredContentSize", [weakSelf](const KeyValueChange&) {
                auto self = weakSelf.lock();
                if (!self || !self->visible_) return;
                // Clearing the explicit size makes effectiveContentSize() reach the content's new
                // preference.
                self->contentSize_ = Size{};
                self->place();
            }));
    }
    view->setFrame(box.inset(inset));
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (view->superview() != panel_) panel_->addSubview(view);
}

// The content may change its preferred size while it is being put in place (its view loads and
// appears, it lays out in the new frame): the panel is then placed once more, and no more, so that
// a content sizing itself from the frame it is given cannot make it go round.
void PopoverController::place() {
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    placing_ = true;
    placeAgain_ = false;
    placeOnce();
    if (placeAgain_) {
        placeAgain_ = false;
        // A request arriving during this second pass sets placeAgain_ once more, but nothing acts
        // on it, and the next place() clears it.
        placeOnce();
    }
    placing_ = false;
}

// Tries the permitted sides in a fixed order and takes the first whose frame fits; if none does,
// the one with the most room wins. The panel's frame and direction are settled before the arrow,
// the background and the content, which depend on them.
void PopoverController::placeOnce() {
    auto source = sourceView_.lock();
    auto window = overlay_ ? overlay_->window() : nullptr;
    if (!source || !window || !panel_) return;
    Rect area = window->bounds();
    double top = kMargin;
    // The status bar takes space only from a window that reaches the top of the screen.
    if (!Screen::main().isStatusBarHidden() && window->frame().minY() <= 0) top += Screen::kStatusBarHeight;
    Rect limits(area.minX() + kMargin, area.minY() + top, area.width() - 2 * kMargin, area.height() - top - kMargin);
    Rect r = source->convertRect(sourceRect_, nullptr);
    Size size = effectiveContentSize();
    size = Size{size.width + backgroundInsets_.left + backgroundInsets_.right, size.height + backgroundInsets_.top + backgroundInsets_.bottom};
    const double arrow = backgroundArrowHeight_;

    struct Candidate {
        PopoverArrowDirection direction;
        Rect frame;
        double room;
    };
    // The direction is where the arrow points, so Up puts the panel below the source and Left puts
    // it to the right. Across the arrow the panel is centred on the source and then pushed within
    // the limits: a source middle of 300 and a width of 200 give x = 200. The inner std::max keeps
    // the clamp's bounds in order when the panel is larger than the limits; it then starts at
    // their minimum.
    auto make = [&](PopoverArrowDirection direction) {
        Candidate c{direction, {}, 0};
        if (direction == PopoverArrowDirection::Up || direction == PopoverArrowDirection::Down) {
            double h = size.height + arrow;
            double x = std::clamp(r.midX() - size.width / 2, limits.minX(), std::max(limits.minX(), limits.maxX() - size.width));
            double y = direction == PopoverArrowDirection::Up ? r.maxY() : r.minY() - h;
            c.frame = Rect(x, y, size.width, h);
            c.room = direction == PopoverArrowDirection::Up ? limits.maxY() - r.maxY() : r.minY() - limits.minY();
        } else {
            double w = size.width + arrow;
            double y = std::clamp(r.midY() - size.height / 2, limits.minY(), std::max(limits.minY(), limits.maxY() - size.height));
            double x = direction == PopoverArrowDirection::Left ? r.maxX() : r.minX() - w;
            c.frame = Rect(x, y, w, size.height);
            c.room = direction == PopoverArrowDirection::Left ? limits.maxX() - r.maxX() : r.minX() - limits.minX();
        }
        return c;
    };
    // Half a point of overshoot is tolerated, so fractional coordinates do not rule out a side
    // that practically fits.
    auto fits = [&](const Rect& f) {
        return f.minX() >= limits.minX() - 0.5 && f.minY() >= limits.minY() - 0.5 && f.maxX() <= limits.maxX() + 0.5 &&
               f.maxY() <= limits.maxY() + 0.5;
    };
    std::optional<Candidate> chosen;
    std::optional<Candidate> roomiest;
    for (PopoverArrowDirection direction : {PopoverArrowDirection::Up, PopoverArrowDirection::Down, PopoverArrowDirection::Left,
                                            PopoverArrowDirection::Right}) {
        // Directions are bit flags, so one value can permit several sides.
        if ((static_cast<unsigned>(permitted_) & static_cast<unsigned>(direction)) == 0) continue;
        Candidate c = make(direction);
        if (fits(c.frame)) {
            chosen = c;
            break;
        }
        // The strict comparison leaves a tie with the earlier direction. With 200 points of room
        // below and 200 above, Up stays.
        if (!roomiest || c.room > roomiest->room) roomiest = c;
    }
    // If no direction is permitted at all, `roomiest` is empty too and the panel goes below the
    // source.
    if (!chosen) chosen = roomiest ? roomiest : make(PopoverArrowDirection::Up);
    Rect frame = chosen->frame;
    // What does not fit is cut to the window, keeping the arrow at the source.
    frame = frame.intersection(limits).isEmpty() ? frame : frame.intersection(limits);
    // Must be set before installContent(), which chooses the side to inset from it.
    arrowDirection_ = chosen->direction;
    panel_->setFrame(frame);
    if (auto* plain = dynamic_cast<PopoverPanelView*>(panel_.get())) {
        const bool vertical = arrowDirection_ == PopoverArrowDirection::Up || arrowDirection_ == PopoverArrowDirection::Down;
        // Converts the source's middle to the panel's coordinates: 300 in the window with the
        // panel at 250 gives 50. Cutting or pushing the frame thus leaves the arrow aimed at the
        // source.
        plain->setArrow(arrowDirection_, vertical ? r.midX() - frame.minX() : r.midY() - frame.minY());
    }
    if (background_) {
        background_->setFrame(panel_->bounds());
        background_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    }
    installContent();
    if (placementHandler_) {
        // Calling a copy keeps the function alive even if it replaces the popover's handler while
        // it runs.
        auto handler = placementHandler_;
        handler(*this);
    }
}

void PopoverController::reposition() {
    if (!visible_) return;
    // The delegate may drop its reference to the popover during the call, and `self` keeps the
    // object alive until the placement is done.
    auto self = std::static_pointer_cast<PopoverController>(shared_from_this());
    Rect rect = sourceRect_;
    auto view = sourceView_.lock();
    if (auto delegate = delegate_.lock()) delegate->popoverControllerWillRepositionPopover(*this, rect, view);
    // What the locals hold after the delegate call becomes the new source, so a changed rectangle
    // or view also applies to later placements.
    sourceRect_ = rect;
    sourceView_ = view;
    place();
}

// Without a delegate the popover simply closes. The did-dismiss message is sent here and not by
// dismiss(), so closing from code does not send it; it arrives while the fade may still be
// running.
void PopoverController::tapOutside() {
    if (!visible_) return;
    auto self = std::static_pointer_cast<PopoverController>(shared_from_this());
    if (auto delegate = delegate_.lock(); delegate && !delegate->popoverControllerShouldDismissPopover(*this)) return;
    dismiss(true);
    // The weak delegate is locked afresh, since it may have gone away during the dismissal.
    if (auto delegate = delegate_.lock()) delegate->popoverControllerDidDismissPopover(*this);
}

void PopoverController::dismiss(bool animated) {
    if (!visible_) return;
    // Erasing the list entry below may release the last other reference, so this one has to
    // outlive it.
    auto self = std::static_pointer_cast<PopoverController>(shared_from_this());
    // Cleared before the fade, which makes a second dismiss() or tap during the animation return
    // at once.
    visible_ = false;
    auto& list = popoverVisibleList();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    rotationObservation_.reset();
    if (!animated) {
        removeFromScreen();
        return;
    }
    // The animation works on its own references, because presenting again before it ends replaces
    // overlay_ and panel_.
    auto overlay = overlay_;
    auto panel = panel_;
    // Touches stop being caught as soon as the fade starts.
    overlay->setUserInteractionEnabled(false);
    std::weak_ptr<PopoverController> weakSelf = self;
    View::animate(kAnimationDuration, [panel] { panel->setAlpha(0); },
                  [weakSelf, overlay, panel](bool) {
                      auto popover = weakSelf.lock();
                      // Shown again meanwhile: that showing has its own views.
                      if (popover && popover->overlay_ == overlay) {
                          popover->removeFromScreen();
                      } else {
                          overlay->removeFromSuperview();
                      }
                  });
}

// Takes the views down without touching visible_ or the list, which remain the caller's job;
// presentFromRect() relies on this when it shows the popover again.
void PopoverController::removeFromScreen() {
    contentSizeObservation_.reset();
    if (content_) {
        // The content's view is detached only if it still sits in this panel, so one that has
        // moved to another parent stays there.
        if (auto view = content_->viewIfLoaded(); view && panel_ && view->superview() == panel_) view->removeFromSuperview();
    }
    if (overlay_) overlay_->removeFromSuperview();
    overlay_.reset();
    panel_.reset();
    background_.reset();
    arrowDirection_ = PopoverArrowDirection::Unknown;
}

// Returns a copy, so a caller can dismiss popovers while going through the result.
std::vector<std::shared_ptr<PopoverController>> PopoverController::visiblePopovers() { return popoverVisibleList(); }

// Closes every listed popover at once, with no fade and no delegate calls. The list is moved into
// a local first, which keeps each popover alive through its teardown and leaves the shared list
// empty.
void PopoverController::resetForTesting() {
    auto list = std::move(popoverVisibleList());
    popoverVisibleList().clear();
    for (auto& popover : list) {
        popover->visible_ = false;
        popover->rotationObservation_.reset();
        popover->removeFromScreen();
    }
}

}  // namespace platform::ui
