/*
 * Puts a content screen in a panel over the top presented screen, lays it out against a source
 * rectangle and takes it down again. Content can arrive before the view is loaded; it is then
 * placed in the panel when the view loads, and later content is placed at once. Presenting joins
 * the host as a child, sizes and clamps the panel in host coordinates, then fades in. Dismissing,
 * by call or by an outside touch, fades out first, then tells the delegate and leaves the host.
 */
#include "src/shell/popover/F2PopoverControllerPhone.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverControllerPhoneDelegate.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// Snaps a coordinate to the main screen's pixel grid: at scale 2, 10.3 becomes 20.6, rounds to 21
// and returns as 10.5.
double roundToPixels(double value) {
    const double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

// The top presented screen of the root screen of the application's first window.
std::shared_ptr<platform::ui::ViewController> hostController() {
    // Windows without a root screen are skipped, so the host may belong to a later window.
    for (const auto& window : platform::ui::Window::visibleWindows()) {
        if (auto root = window->rootViewController()) {
            return F2Utils::topPresentedViewController(root);
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<F2PopoverControllerPhone> F2PopoverControllerPhone::controllerWithContentViewController(
    std::shared_ptr<platform::ui::ViewController> content) {
    auto controller = std::make_shared<F2PopoverControllerPhone>();
    // The kind has to be set before the view loads, because viewDidLoad builds the background view
    // from it.
    if (std::dynamic_pointer_cast<platform::ui::NavigationController>(content) || std::dynamic_pointer_cast<F2NavigationController>(content)) {
        controller->backgroundKind_ = F2PopoverBackgroundView::Kind::Navigation;
    }
    controller->setContentViewController(std::move(content), false);
    return controller;
}

std::shared_ptr<F2PopoverControllerPhone> F2PopoverControllerPhone::self() {
    // Needs a shared_ptr owner already in place, so it cannot be called from a constructor.
    return std::static_pointer_cast<F2PopoverControllerPhone>(shared_from_this());
}

void F2PopoverControllerPhone::setContentViewController(std::shared_ptr<platform::ui::ViewController> content, bool animated) {
    if (auto old = contentViewController_) {
        old->willMoveToParentViewController(nullptr);
        // Asking for the view only if loaded avoids building the old content's view just to remove
        // it.
        if (auto oldView = old->viewIfLoaded()) {
            oldView->removeFromSuperview();
        }
        old->removeFromParentViewController();
    }
    contentViewController_ = std::move(content);
    if (!contentViewController_) {
        return;
    }
    addChildViewController(contentViewController_);
    // Before loading there is no panel to hold the content; viewDidLoad places it instead.
    if (isViewLoaded()) {
        holdContentView();
    }
    contentViewController_->didMoveToParentViewController(self());
    if (animated && isViewLoaded()) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kFadeDuration);
        fade->setTimingFunction(platform::ui::TimingFunction::easeOut());
        view()->layer()->addAnimation(fade, "fade");
    }
}

// The content view's current size decides the panel's size, so it is read before the content view
// is stretched to the panel's bounds. The panel keeps its origin. Needs contentView_ and a
// non-null content controller.
void F2PopoverControllerPhone::holdContentView() {
    auto contentView = contentViewController_->view();
    auto frame = contentView_->frame();
    frame.size = contentView->frame().size;
    contentView_->setFrame(frame);
    contentView->setFrame(contentView_->bounds());
    contentView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView_->addSubview(contentView);
}

void F2PopoverControllerPhone::viewDidLoad() {
    ViewController::viewDidLoad();
    auto view = this->view();
    view->setBackgroundColor(platform::ui::Color::black().withAlpha(kDimAlpha));
    // This size remains only when there is no content; holdContentView replaces it otherwise.
    contentView_ = platform::ui::View::create(Rect(0, 0, 250, 50));
    contentView_->layer()->setCornerRadius(3);
    contentView_->setClipsToBounds(true);
    if (contentViewController_) {
        holdContentView();
    }
    backgroundView_ = F2PopoverBackgroundView::create(backgroundKind_, contentView_->frame());
    // Direction and offset are starting values that presentPopoverFromRect overwrites.
    backgroundView_->setArrowDirection(F2PopoverBackgroundView::Down);
    backgroundView_->setArrowOffset(30);
    view->addSubview(backgroundView_);
    view->addSubview(contentView_);
}

// Expects the rectangle in the coordinates of this view, already sized to the host. With a height
// of 600 the limit is 198: a source ending at 150 gets Up, one ending at 250 gets Down.
unsigned F2PopoverControllerPhone::bestArrowDirectionFromRect(const Rect& rect, unsigned permittedArrowDirections) {
    if (permittedArrowDirections != F2PopoverBackgroundView::Any) {
        return permittedArrowDirections;
    }
    return rect.maxY() < view()->bounds().height() * kUpperShare ? F2PopoverBackgroundView::Up : F2PopoverBackgroundView::Down;
}

void F2PopoverControllerPhone::presentPopoverFromRect(const Rect& rect, const std::shared_ptr<platform::ui::View>& sourceView,
                                                      unsigned permittedArrowDirections, bool animated) {
    auto host = hostController();
    if (!host) {
        return;
    }
    auto hostView = host->view();
    host->addChildViewController(self());
    // The first access loads the view, which creates the background and content views used below.
    auto view = this->view();
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->setFrame(hostView->bounds());
    hostView->addSubview(view);
    view->setAlpha(0);

    const Rect r = sourceView ? sourceView->convertRect(rect, hostView.get()) : hostView->convertRectFrom(rect, nullptr);
    const unsigned direction = bestArrowDirectionFromRect(r, permittedArrowDirections);
    backgroundView_->setArrowDirection(direction);

    const double arrow = F2PopoverBackgroundView::arrowHeight();
    auto insets = F2PopoverBackgroundView::contentViewInsets(backgroundKind_);
    const auto contentSize = contentView_->frame().size;
    Rect panel(0, 0, insets.left + contentSize.width + insets.right, insets.top + contentSize.height + insets.bottom + arrow);
    const double hostHeight = hostView->bounds().height();
    // Up hangs the panel from the source's bottom edge; any other direction stands it on the top
    // edge. The arrow's height goes to the inset on the arrow's side, keeping the content clear of
    // it.
    if (direction == F2PopoverBackgroundView::Up) {
        panel.origin.y = roundToPixels(r.maxY());
        panel.size.height = std::min(panel.height(), hostHeight - panel.y() - kEdgeMargin);
        insets.top += arrow;
    } else {
        const double bottom = roundToPixels(r.minY());
        // Leaves the status bar and margin free: with the source's top at 300 and a wanted height
        // of 400, the height becomes 275 and the panel starts at 25.
        panel.size.height = std::min(panel.height(), bottom - kEdgeMargin - kStatusBarHeight);
        panel.origin.y = bottom - panel.height();
        insets.bottom += arrow;
    }
    // The host's width in its own untransformed terms.
    const double hostWidth = hostView->bounds().width();
    panel.size.width = std::min(panel.width(), hostWidth - 2 * kEdgeMargin);
    // Centres the panel on the source, then pushes it inside the margins. For a host 320 wide, a
    // panel of 200 and a source centred at 300, x goes from 200 to 115, and the arrow offset below
    // becomes 300 - 215 = 85.
    panel.origin.x = std::max(kEdgeMargin, roundToPixels(r.midX() - panel.width() * 0.5));
    if (panel.maxX() > hostWidth - kEdgeMargin) {
        panel.origin.x = hostWidth - kEdgeMargin - panel.width();
    }
    backgroundView_->setFrame(panel);
    backgroundView_->setArrowOffset(r.midX() - panel.midX());
    // Derived from the clamped panel, so content too large for the host is shrunk.
    contentView_->setFrame(Rect(panel.x() + insets.left, panel.y() + insets.top, panel.width() - insets.left - insets.right,
                                panel.height() - insets.top - insets.bottom));

    std::weak_ptr<F2PopoverControllerPhone> weakSelf = self();
    std::weak_ptr<platform::ui::ViewController> weakHost = host;
    platform::ui::View::animate(
        animated ? kShowDuration : 0, 0, platform::ui::ViewAnimationOptions::AllowUserInteraction, [view] { view->setAlpha(1); },
        [weakSelf, weakHost](bool) {
            // The popover may have left this host, or either may be gone, before the fade ends;
            // the move is reported only if it still holds.
            auto me = weakSelf.lock();
            auto parent = weakHost.lock();
            if (me && parent && me->parentViewController() == parent) {
                me->didMoveToParentViewController(parent);
            }
        });
}

void F2PopoverControllerPhone::dismissPopoverAnimated(bool animated) {
    // Repeated calls during the fade are ignored, so one closing notifies the delegate once. A
    // popover that was never presented has no parent and stays silent.
    if (dismissing_ || !parentViewController()) {
        return;
    }
    dismissing_ = true;
    willMoveToParentViewController(nullptr);
    auto view = this->view();
    // Keeps the popover alive until the fade completes, even if its owner releases it meanwhile.
    auto keep = self();
    platform::ui::View::animate(
        animated ? kHideDuration : 0, 0, platform::ui::ViewAnimationOptions::AllowUserInteraction, [view] { view->setAlpha(0); },
        [keep](bool) {
            // The delegate hears this while the view and parent are still attached and dismissing_
            // is set, so dismissing again from the callback does nothing.
            if (auto delegate = keep->delegate()) {
                delegate->popoverControllerDidDismiss(*keep);
            }
            keep->view()->removeFromSuperview();
            keep->removeFromParentViewController();
            // Cleared last, allowing the same controller to be presented and dismissed again.
            keep->dismissing_ = false;
        });
}

void F2PopoverControllerPhone::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)event;
    if (currentTouch_ || touches.empty() || !backgroundView_) {
        return;
    }
    // The background's frame includes the arrow, so touches there count as inside.
    const auto location = touches.front()->locationIn(view().get());
    if (!backgroundView_->frame().contains(location)) {
        currentTouch_ = touches.front();
    }
}

void F2PopoverControllerPhone::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)event;
    // Where the touch ends is not checked: one that began outside and slid onto the panel still
    // closes it.
    if (currentTouch_ && std::find(touches.begin(), touches.end(), currentTouch_) != touches.end()) {
        currentTouch_.reset();
        dismissPopoverAnimated(true);
    }
}

void F2PopoverControllerPhone::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)event;
    if (currentTouch_ && std::find(touches.begin(), touches.end(), currentTouch_) != touches.end()) {
        // Forgetting the touch lets a later one be tracked.
        currentTouch_.reset();
    }
}
