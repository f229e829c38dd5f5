/*
 * Slides a navigation controller's layers between two layouts, then commits the change or rolls it
 * back. begin records the outgoing screen and layout and installs an empty peek container;
 * prepareLayouts builds on these to make the start and end layouts, and layoutForProgress places
 * the layers between them. completeAnimated and cancelAnimated run the slide to 1 or 0 and hand
 * over to didComplete or didCancel, which share finished_ so that only the first to run takes
 * effect. The controller is held weakly, so begin, layoutForProgress and the endings look it up
 * anew and stop if it is gone.
 */
#include "src/shell/navigation/F2NavigationTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationControllerDelegate.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"

using platform::ui::Rect;
using platform::ui::View;

namespace {

// At scale 2, 93.75 becomes round(187.5) / 2 = 94.
double roundToPixels(double value, double scale) { return std::round(value * scale) / scale; }

void setSnapshotAlpha(const std::shared_ptr<F2NavigationTransitionView>& container, double alpha) {
    if (container && container->snapshot()) {
        container->snapshot()->setAlpha(alpha);
    }
}

void removeSnapshot(const std::shared_ptr<F2NavigationTransitionView>& container) {
    if (container) {
        container->setSnapshot(nullptr);
    }
}

}  // namespace

// The end points come back unrounded, so a finished layer lands exactly on its layout's frame. In
// between, a value going from 0 to 375 at t = 0.25 is 93.75, which a scale 2 screen rounds to 94.
Rect F2TweenRectToRect(const Rect& from, const Rect& to, double t) {
    if (t <= 0) {
        return from;
    }
    if (t >= 1) {
        return to;
    }
    const double scale = platform::ui::Screen::main().scale();
    auto tween = [&](double a, double b) { return roundToPixels(a + (b - a) * t, scale); };
    return Rect(tween(from.x(), to.x()), tween(from.y(), to.y()), tween(from.width(), to.width()), tween(from.height(), to.height()));
}

F2NavigationTransition::F2NavigationTransition(std::shared_ptr<platform::ui::ViewController> toViewController,
                                               const std::shared_ptr<F2NavigationController>& navigationController)
    : toViewController_(std::move(toViewController)), navigationController_(navigationController) {
    // The layers are placed by hand until the transition ends.
    if (navigationController) {
        // Takes effect on construction, before begin; finish turns it back on, so a transition
        // that is made must also be ended.
        navigationController->view()->setAutoresizesSubviews(false);
    }
}

F2NavigationTransition::~F2NavigationTransition() = default;

// From progress 0.4 the rest takes 0.3 × 0.6 = 0.18 s. From 0.9 it would take 0.03 s, so the 0.1 s
// floor applies and the last stretch stays visible.
double F2NavigationTransition::completionDuration(double progress) {
    return std::max(0.1, F2NavigationControllerPushPopDuration * (1 - progress));
}

// The mirror case: from progress 0.4 the way back takes 0.12 s, and below about a third the 0.1 s
// floor applies.
double F2NavigationTransition::cancellationDuration(double progress) {
    return std::max(0.1, F2NavigationControllerPushPopDuration * progress);
}

void F2NavigationTransition::beginInteractive() {
    // Set before begin, because begin is virtual and the code it reaches chooses snapshots and bar
    // animation by this state.
    state_ = State::Interactive;
    begin();
}

void F2NavigationTransition::begin() {
    auto controller = navigationController();
    if (!controller) {
        return;
    }
    fromViewController_ = controller->contentContainer() ? controller->contentContainer()->viewController() : nullptr;
    // A copy, because didCancel hands this layout back to the controller. With no current layout,
    // the default stands in: both bars hidden and empty frames.
    originalLayout_ = controller->currentLayout() ? controller->currentLayout()->copy() : std::make_shared<F2NavigationControllerLayout>();
    // The empty frame is temporary: prepareLayouts ends by placing the peek container at its
    // starting frame.
    auto peek = F2NavigationTransitionView::create(Rect{});
    peek->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    controller->setContentPeekContainer(peek);
}

// Needs a live controller and the layout recorded by begin, as neither is checked here.
void F2NavigationTransition::prepareLayouts(bool push) {
    auto controller = navigationController();
    auto view = controller->view();
    double width = view->bounds().width();
    // When set, the navigation bar changes under a fading picture of itself instead of animating
    // its items. A swipe needs this, and so does a change of width announced by the delegate.
    barSnapshot_ = isInteractiveTransition();
    if (auto delegate = controller->delegate()) {
        if (auto announced = delegate->navigationControllerWidth(*controller, toViewController_)) {
            if (*announced != width) {
                barSnapshot_ = true;
            }
            width = *announced;
        }
    }

    // A second copy: the frames edited below must not reach originalLayout_, which didComplete
    // compares with and didCancel restores.
    fromLayout_ = originalLayout_->copy();
    auto toItem = F2NavigationStackItem::of(toViewController_.get());
    toLayout_ = F2NavigationControllerLayout::layoutWithNavigationController(*controller, toItem.get(), controller->interfaceOrientation(), width);
    if (push) {
        // With a width of 320 and both screens resting at x = 0, the peek goes from 320 to 0 and
        // the content from 0 to -320. The order matters: toLayout_'s content frame is read twice
        // as the incoming screen's resting place before it is overwritten with the outgoing
        // screen's end.
        fromLayout_->contentPeekViewFrame = toLayout_->contentViewFrame.offsetBy(fromLayout_->width, 0);
        toLayout_->contentPeekViewFrame = toLayout_->contentViewFrame;
        toLayout_->contentViewFrame = fromLayout_->contentViewFrame.offsetBy(-fromLayout_->width, 0);
    } else {
        // The reverse of a push: at width 320 the peek goes from -320 to 0 and the content from 0
        // to 320.
        fromLayout_->contentPeekViewFrame = toLayout_->contentViewFrame.offsetBy(-toLayout_->width, 0);
        toLayout_->contentPeekViewFrame = toLayout_->contentViewFrame;
        toLayout_->contentViewFrame = fromLayout_->contentViewFrame.offsetBy(toLayout_->width, 0);
    }

    // A bar only one screen shows travels with that screen; a bar both show stays and changes
    // its content (under a fading picture of its old look when the change cannot animate).
    if (toLayout_->presentsActionBarFrom(*fromLayout_)) {
        // Replaces the hidden place above the top, so the bar enters sideways, from +width on a
        // push or -width on a pop, level with its final place.
        fromLayout_->actionBarFrame = toLayout_->actionBarFrame.offsetBy(fromLayout_->contentPeekViewFrame.x(), 0);
        view->addSubview(controller->actionBarContainer());
    } else if (toLayout_->hidesActionBarFrom(*fromLayout_)) {
        // The bar keeps its visible height on screen and leaves sideways with the outgoing screen.
        // The picture is taken now, before the bar is given the incoming screen's content.
        toLayout_->actionBarFrame = fromLayout_->actionBarFrame.offsetBy(toLayout_->contentViewFrame.x(), 0);
        controller->actionBarContainer()->takeSnapshotAfterScreenUpdates(false);
    } else if (isInteractiveTransition() && fromLayout_->actionBarVisible && toLayout_->actionBarVisible) {
        controller->actionBarContainer()->takeSnapshotAfterScreenUpdates(false);
    }

    if (toLayout_->presentsNavigationBarFrom(*fromLayout_)) {
        fromLayout_->navigationBarFrame = toLayout_->navigationBarFrame.offsetBy(fromLayout_->contentPeekViewFrame.x(), 0);
        view->addSubview(controller->navigationBarContainer());
    } else if (toLayout_->hidesNavigationBarFrom(*fromLayout_)) {
        toLayout_->navigationBarFrame = fromLayout_->navigationBarFrame.offsetBy(toLayout_->contentViewFrame.x(), 0);
        controller->navigationBarContainer()->takeSnapshotAfterScreenUpdates(false);
    } else if (barSnapshot_ && fromLayout_->navigationBarVisible && toLayout_->navigationBarVisible) {
        // Unlike the action bar, which needs a picture here only during a swipe, this bar also
        // takes one when the width changes.
        controller->navigationBarContainer()->takeSnapshotAfterScreenUpdates(false);
    }

    layoutForProgress(0);
}

// Used in two ways: with the finger's progress it places the layers step by step, and inside an
// animation block it is called once with 0 or 1 to set the end frames. Before prepareLayouts has
// run it only records the progress.
void F2NavigationTransition::layoutForProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    auto controller = navigationController();
    if (!controller || !fromLayout_ || !toLayout_) {
        return;
    }
    if (isInteractiveTransition()) {
        if (auto delegate = controller->delegate()) {
            delegate->navigationControllerShowing(*controller, toViewController_, progress_);
        }
    }
    if (auto peek = controller->contentPeekContainer()) {
        peek->setFrame(F2TweenRectToRect(fromLayout_->contentPeekViewFrame, toLayout_->contentPeekViewFrame, progress_));
    }
    if (auto content = controller->contentContainer()) {
        content->setFrame(F2TweenRectToRect(fromLayout_->contentViewFrame, toLayout_->contentViewFrame, progress_));
    }
    if (auto actionBar = controller->actionBarContainer()) {
        actionBar->setFrame(F2TweenRectToRect(fromLayout_->actionBarFrame, toLayout_->actionBarFrame, progress_));
    }
    if (auto navigationBar = controller->navigationBarContainer()) {
        navigationBar->setFrame(F2TweenRectToRect(fromLayout_->navigationBarFrame, toLayout_->navigationBarFrame, progress_));
    }
    // Pictures fade as the slide advances, 0.75 at progress 0.25, uncovering the live content
    // beneath.
    const double alpha = 1 - progress_;
    setSnapshotAlpha(controller->contentPeekContainer(), alpha);
    // An action bar that is leaving keeps its picture opaque, since the live bar under it may
    // already hold the incoming screen's content.
    if (toLayout_->actionBarVisible) {
        setSnapshotAlpha(controller->actionBarContainer(), alpha);
    }
    setSnapshotAlpha(controller->navigationBarContainer(), alpha);
}

void F2NavigationTransition::completeAnimated(bool animated) {
    if (finished_) {
        return;
    }
    // A swipe has already begun and goes on from progress_. Otherwise the slide starts here, and
    // the state must be set first because begin reads it; without animation it stays NotStarted,
    // so the bars change at once.
    if (state_ == State::NotStarted) {
        if (animated) {
            state_ = State::Animated;
        }
        begin();
    }
    if (animated) {
        // The blocks hold a strong reference, keeping the transition alive until the animation
        // ends.
        auto self = shared_from_this();
        View::animate(
            completionDuration(progress_), 0, platform::ui::ViewAnimationOptions::CurveEaseInOut, [self] { self->layoutForProgress(1); },
            [self](bool) { self->didComplete(); });
    } else {
        layoutForProgress(1);
        didComplete();
    }
}

void F2NavigationTransition::cancelAnimated(bool animated) {
    if (finished_) {
        return;
    }
    // Turns round the appearance changes under way: the incoming screen now disappears and the
    // outgoing one reappears. didCancel closes both pairs.
    if (toViewController_) {
        toViewController_->beginAppearanceTransition(false, true);
    }
    if (fromViewController_) {
        fromViewController_->beginAppearanceTransition(true, true);
    }
    if (state_ != State::NotStarted && animated) {
        auto self = shared_from_this();
        View::animate(
            cancellationDuration(progress_), 0, platform::ui::ViewAnimationOptions::CurveEaseInOut, [self] { self->layoutForProgress(0); },
            [self](bool) { self->didCancel(); });
    } else {
        layoutForProgress(0);
        didCancel();
    }
}

void F2NavigationTransition::removeHairline() {
    if (hairline_) {
        hairline_->removeFromSuperview();
        hairline_.reset();
    }
}

void F2NavigationTransition::didComplete() {
    if (finished_) {
        return;
    }
    // Set before any callback runs, so a completion or cancellation requested from inside one
    // returns at once.
    finished_ = true;
    auto keep = shared_from_this();
    // Moved out and cleared first, so the block runs at most once and both closures release what
    // they captured. It runs while the controller still holds the old containers and layout.
    auto block = std::move(onComplete_);
    onComplete_ = nullptr;
    onCancel_ = nullptr;
    if (block) {
        block();
    }
    auto controller = navigationController();
    if (!controller) {
        return;
    }
    removeSnapshot(controller->contentContainer());
    removeSnapshot(controller->actionBarContainer());
    removeSnapshot(controller->navigationBarContainer());
    removeSnapshot(controller->contentPeekContainer());

    if (auto content = controller->contentContainer()) {
        content->removeFromSuperview();
    }
    // Promotes the peek container to content. The outgoing container must be taken out of the view
    // first, because this replaces the controller's reference to it.
    controller->setContentContainer(controller->contentPeekContainer());
    controller->setContentPeekContainer(nullptr);
    if (auto content = controller->contentContainer()) {
        // A pop keeps the peek one level lower during the slide, so it is raised here.
        content->layer()->setZPosition(kF2NavigationContentLevel);
    }

    if (toLayout_->hidesNavigationBarFrom(*originalLayout_) && controller->navigationBarContainer()) {
        controller->navigationBarContainer()->removeFromSuperview();
    }
    if (toLayout_->hidesActionBarFrom(*originalLayout_) && controller->actionBarContainer()) {
        controller->actionBarContainer()->removeFromSuperview();
    }
    // Undoes the exchange made in prepareLayouts: the content frame still holds the outgoing
    // screen's place off screen, and the next transition would start from it.
    toLayout_->contentViewFrame = toLayout_->contentPeekViewFrame;
    controller->setCurrentLayout(toLayout_);
    controller->setCurrentStackItem(F2NavigationStackItem::of(toViewController_.get()));

    if (toViewController_) {
        toViewController_->endAppearanceTransition();
    }
    controller->notifyDidShowViewController(toViewController_, true);
    if (fromViewController_) {
        fromViewController_->endAppearanceTransition();
    }
    finish();
}

void F2NavigationTransition::didCancel() {
    if (finished_) {
        return;
    }
    finished_ = true;
    auto keep = shared_from_this();
    auto block = std::move(onCancel_);
    onComplete_ = nullptr;
    onCancel_ = nullptr;
    if (block) {
        block();
    }
    auto controller = navigationController();
    if (!controller) {
        return;
    }
    // The items are read after the cancel block, so a stack restored by that block is what the bar
    // shows.
    controller->navigationBar()->setItems(controller->items(), false);
    controller->actionBar()->setStackItem(F2NavigationStackItem::of(fromViewController_.get()), false);
    removeSnapshot(controller->contentContainer());
    removeSnapshot(controller->actionBarContainer());
    removeSnapshot(controller->navigationBarContainer());
    // Takes out a bar that prepareLayouts added just for the incoming screen.
    if (!originalLayout_->navigationBarVisible && controller->navigationBarContainer()) {
        controller->navigationBarContainer()->removeFromSuperview();
    }
    if (!originalLayout_->actionBarVisible && controller->actionBarContainer()) {
        controller->actionBarContainer()->removeFromSuperview();
    }
    if (auto peek = controller->contentPeekContainer()) {
        peek->removeFromSuperview();
    }
    controller->setContentPeekContainer(nullptr);
    // The untouched record, not fromLayout_, whose bar frames may have been moved sideways for the
    // slide.
    controller->setCurrentLayout(originalLayout_);
    controller->setCurrentStackItem(F2NavigationStackItem::of(fromViewController_.get()));

    if (fromViewController_) {
        fromViewController_->endAppearanceTransition();
    }
    controller->notifyDidShowViewController(fromViewController_, true);
    if (toViewController_) {
        toViewController_->endAppearanceTransition();
    }
    finish();
}

void F2NavigationTransition::finish() {
    auto controller = navigationController();
    if (!controller) {
        return;
    }
    // Comes before the callback: if that starts another transition, its constructor turns
    // autoresizing off, and this line must not turn it on again afterwards.
    controller->view()->setAutoresizesSubviews(true);
    controller->navigationTransitionDidFinish(*this);
}
