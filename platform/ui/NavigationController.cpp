/*
 * Keeps a stack of screens and shows the top one in a container view between a navigation bar and
 * a toolbar. A stack change edits `stack_`, queues containment messages, then calls `syncBar` and
 * `showTop`, which swaps the screens at once or starts a transition. `visible_` is the screen
 * installed in the container and may lag behind the top of `stack_`. While `transition_` is set
 * `showTop` does nothing, and the end of the transition catches up. The edge drag takes the same
 * path, except that the finger moves the views and the pop can be undone.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// How far the screen underneath sits to the left while the one above it slides.
constexpr double kNavigationUnderlapShare = 0.3;

bool navigationContains(const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Removes every occurrence and does nothing when there is none, so callers erase from the pending
// queues without looking first.
void navigationErase(std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

// Exists only while two screens are being exchanged: a non-null `transition_` is what tells the
// rest of the class that a change is running. `from` is null when nothing was shown before; `to`
// is always set.
struct NavigationController::Transition {
    TransitionKind kind = TransitionKind::Push;
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    bool animated = false;
    bool interactive = false;
    // Share of the container's width the finger has covered, 0 to 1. Only `handlePopGesture`
    // writes it, so it stays 0 in a transition without a finger.
    double progress = 0;
    bool settling = false;  // an interactive pop whose finger lifted, animating to its end
};

// The bar's back button pops the screen, not just the bar's item.
class NavigationController::BarDelegate : public NavigationBarDelegate {
public:
    explicit BarDelegate(std::weak_ptr<NavigationController> navigation) : navigation_(std::move(navigation)) {}

    // Turns a pop of the top screen's item into a pop of the screen. `popViewController` hands the
    // bar its new items through `syncBar`, so answering true as well would make the bar drop a
    // second item.
    bool shouldPopItem(NavigationBar&, NavigationItem& item) override {
        auto navigation = navigation_.lock();
        if (!navigation) return true;
        // During a transition the tap is refused outright, so the bar's items stay in step with
        // `stack_`.
        if (navigation->transition_) return false;
        const auto& stack = navigation->stack_;
        if (stack.size() >= 2 && stack.back()->navigationItem().get() == &item) {
            navigation->popViewController(true);
            return false;
        }
        return true;
    }

private:
    // Weak because the controller holds this object in `barDelegate_`; a shared pointer here would
    // keep both alive for good.
    std::weak_ptr<NavigationController> navigation_;
};

std::shared_ptr<NavigationController> NavigationController::create() { return std::make_shared<NavigationController>(); }

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> rootViewController) {
    auto navigation = create();
    // A null root is accepted and leaves the stack empty.
    if (rootViewController) navigation->setViewControllers({std::move(rootViewController)});
    return navigation;
}

NavigationController::NavigationController()
    : navigationBar_(NavigationBar::create()),
      toolbar_(Toolbar::create()),
      popGesture_(ScreenEdgePanGestureRecognizer::create()) {
    popGesture_->setEdges(RectEdge::Left);
    // There is nothing to go back to yet; `syncBar` enables the gesture once the stack holds two
    // screens.
    popGesture_->setEnabled(false);
}

// Defaulted here, where `Transition` and `BarDelegate` are complete types.
NavigationController::~NavigationController() = default;

// The stack.

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

// Not the same as `visible_`: a presented controller wins, and otherwise this is the top of the
// stack even if a running transition has not brought it on screen yet.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

// Null is ignored, while a controller already in the stack throws before anything has changed.
// `didMoveToParentViewController` is not sent here but queued, and goes out from
// `flushContainment` once the screen change is done.
void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller) return;
    if (navigationContains(stack_, controller)) {
        throw std::invalid_argument("pushViewController: " + controller->className() + " is already in the stack");
    }
    // Holds a reference to this object for the whole call, since delegate and appearance callbacks
    // may release the last outside one.
    auto self = sharedAs<NavigationController>();
    // A screen popped during a running transition may still be waiting for its removal; pushing it
    // again takes it out of that queue.
    navigationErase(pendingRemoval_, controller);
    addChildViewController(controller);
    stack_.push_back(controller);
    pendingDidMove_.push_back(controller);
    syncBar(animated);
    showTop(animated, TransitionKind::Push);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) return nullptr;
    // The argument refers to an element of `stack_` itself. That works because
    // `popToViewController` erases only what lies above that element, which leaves the reference
    // valid.
    auto popped = popToViewController(stack_[stack_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.back();
}

// Returns the removed screens in stack order: with A, B, C, D and a pop to B, the result is C, D.
// It is empty, and nothing changes, when the controller is not in the stack or is already on top.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto self = sharedAs<NavigationController>();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    // Sent from the top down and before the erase, so each leaving screen hears of it while it is
    // still in the stack. Removal from the parent waits for `flushContainment`, after the slide.
    for (auto p = popped.rbegin(); p != popped.rend(); ++p) (*p)->willMoveToParentViewController(nullptr);
    stack_.erase(it + 1, stack_.end());
    for (const auto& p : popped) {
        // A screen popped before its queued `didMove` went out must not be told afterwards that it
        // has arrived.
        navigationErase(pendingDidMove_, p);
        pendingRemoval_.push_back(p);
    }
    syncBar(animated);
    showTop(animated, TransitionKind::Pop);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

// Replaces the whole stack but sends containment messages only for the difference: screens in both
// the old and the new stack hear nothing.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    auto self = sharedAs<NavigationController>();
    std::vector<std::shared_ptr<ViewController>> list;
    for (auto& c : controllers) {
        // Nulls are dropped and the first of any duplicates is kept, so A, null, B, A becomes A,
        // B.
        if (c && !navigationContains(list, c)) list.push_back(std::move(c));
    }
    auto oldTop = topViewController();
    // A copy, because `stack_` is replaced below while the old contents are still needed to find
    // the new screens and the direction of the slide.
    auto old = stack_;
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        if (navigationContains(list, *it)) continue;
        (*it)->willMoveToParentViewController(nullptr);
        navigationErase(pendingDidMove_, *it);
        pendingRemoval_.push_back(*it);
    }
    for (const auto& c : list) {
        if (navigationContains(old, c)) continue;
        navigationErase(pendingRemoval_, c);
        addChildViewController(c);
        pendingDidMove_.push_back(c);
    }
    stack_ = std::move(list);
    // From A, B, C to A, B the new top was in the old stack, so it is a pop; from A, B, C to A, D
    // it is a push.
    auto newTop = topViewController();
    // Showing a screen that was already below the top goes back, anything else goes forward.
    TransitionKind kind = newTop && newTop != oldTop && navigationContains(old, newTop) ? TransitionKind::Pop
                                                                                         : TransitionKind::Push;
    syncBar(animated);
    showTop(animated, kind);
}

// Makes the bar, the pop gesture and the preferred size match `stack_`. It has to run before the
// layout, because `navigationBarHeight` reads the prompt from the bar's top item.
void NavigationController::syncBar(bool animated) {
    ensureBarDelegate();
    std::vector<std::shared_ptr<NavigationItem>> items;
    items.reserve(stack_.size());
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    navigationBar_->setItems(std::move(items), animated && isViewLoaded() && appearState() == AppearState::Appeared);
    // A drag that starts with two screens has already cut the stack to one when this runs, so the
    // second condition keeps the recognizer enabled while its own transition is going on.
    popGesture_->setEnabled(stack_.size() > 1 || (transition_ && transition_->interactive));
    if (auto top = topViewController()) preferredContentSizeDidChangeForChildContentContainer(*top);
}

// Runs on first use rather than in the constructor, where no shared pointer owns the object yet
// and `sharedAs` has nothing to share.
void NavigationController::ensureBarDelegate() {
    if (barDelegate_) return;
    barDelegate_ = std::make_shared<BarDelegate>(sharedAs<NavigationController>());
    navigationBar_->setDelegate(barDelegate_);
}

void NavigationController::topToolbarItemsChanged(bool animated) {
    if (auto top = topViewController()) toolbar_->setItems(top->toolbarItems(), animated);
}

// Sends the containment messages that stack changes have queued, removals first. Each entry is
// checked against the current stack, because a screen may have been pushed or popped again since
// it was queued.
void NavigationController::flushContainment() {
    auto self = sharedAs<NavigationController>();
    // The queue is taken over before the loop, so a callback that changes the stack adds to a
    // fresh list and does not disturb the one being walked.
    auto removals = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (const auto& c : removals) {
        // The parent is checked too: a screen that has meanwhile moved to another parent is left
        // there.
        if (!navigationContains(stack_, c) && c->parentViewController() == self) c->removeFromParentViewController();
    }
    auto moves = std::move(pendingDidMove_);
    pendingDidMove_.clear();
    for (const auto& c : moves) {
        if (navigationContains(stack_, c)) c->didMoveToParentViewController(self);
    }
}

void NavigationController::notifyWillShow(ViewController& controller, bool animated) {
    if (auto delegate = delegate_.lock()) delegate->willShowViewController(*this, controller, animated);
}

void NavigationController::notifyDidShow(ViewController& controller, bool animated) {
    // Recorded even without a delegate. The appearance methods compare against it so that a screen
    // merely coming back into view is not announced again.
    lastShown_ = controller.sharedAs<ViewController>();
    if (auto delegate = delegate_.lock()) delegate->didShowViewController(*this, controller, animated);
}

// Showing the top screen.

void NavigationController::installVisible(const std::shared_ptr<ViewController>& controller) {
    // A view that has since been moved to another superview is left alone.
    if (visible_ && visible_ != controller) {
        if (auto view = visible_->viewIfLoaded(); view && view->superview() == contentContainer_) view->removeFromSuperview();
    }
    visible_ = controller;
    // `visible_` is set even when there is no container to put the view in; a null controller just
    // empties the container.
    if (!controller || !contentContainer_) return;
    auto view = controller->view();
    view->setFrame(contentContainer_->bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (view->superview() != contentContainer_) contentContainer_->addSubview(view);
}

// Brings the top of `stack_` on screen in one of four ways: nothing during a transition, only
// bookkeeping when the view is not loaded or the top is unchanged, an immediate swap when off
// screen, or a transition.
void NavigationController::showTop(bool animated, TransitionKind kind) {
    if (transition_) return;  // the screen catches up when the transition ends
    auto self = sharedAs<NavigationController>();
    auto to = topViewController();
    auto from = visible_;
    if (!isViewLoaded()) {
        flushContainment();
        return;
    }
    // Reached when only screens below the top changed. Their containment messages still have to go
    // out, and the bar may have a new height.
    if (to == from) {
        flushContainment();
        layoutNavigationViews();
        return;
    }
    AppearState state = appearState();
    // An emptied stack comes here as well, even on screen, since there is no screen to slide in.
    if (state != AppearState::Appeared || !to) {
        // Off screen, or on the way on or off: swap at once.
        if (from) {
            auto fromState = from->appearState();
            // Only a screen that was told it is appearing is owed the disappearing calls, and it
            // gets both at once because nothing is animated.
            if (fromState == AppearState::Appearing || fromState == AppearState::Appeared) {
                from->beginAppearance(false, false, AppearanceDriver::Explicit);
                from->endAppearance();
            }
        }
        installVisible(to);
        if (to) topToolbarItemsChanged(false);
        // On the way in, the new screen gets only the first half here; `viewDidAppear` ends its
        // appearance and reports it as shown. Off screen neither half is sent, and the next
        // `viewWillAppear` starts it.
        if (to && state == AppearState::Appearing) {
            notifyWillShow(*to, animated);
            to->beginAppearance(true, animated, AppearanceDriver::Explicit);
        }
        flushContainment();
        layoutNavigationViews();
        return;
    }
    startTransition(kind, from, to, animated, false);
}

// Puts both views in the container, begins their appearance changes and then either finishes at
// once, animates, or leaves the movement to `handlePopGesture`. Every path ends in
// `finishTransition` or `cancelInteractivePop`, which send the matching `endAppearance` calls.
void NavigationController::startTransition(TransitionKind kind, const std::shared_ptr<ViewController>& from,
                                           const std::shared_ptr<ViewController>& to, bool animated, bool interactive) {
    auto self = sharedAs<NavigationController>();
    // Set before the first callback, so that a push or pop made from `willShowViewController` or
    // an appearance method changes only the stack and waits for the end.
    transition_ = std::make_unique<Transition>();
    transition_->kind = kind;
    transition_->from = from;
    transition_->to = to;
    transition_->animated = animated;
    transition_->interactive = interactive;

    auto toView = to->view();
    notifyWillShow(*to, animated);
    if (from) from->beginAppearance(false, animated, AppearanceDriver::Explicit);
    to->beginAppearance(true, animated, AppearanceDriver::Explicit);

    toView->setFrame(contentContainer_->bounds());
    toView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto fromView = from ? from->viewIfLoaded() : nullptr;
    if (fromView && fromView->superview() == contentContainer_) {
        // The screen higher in the stack covers the other: a pushed one arrives on top, while a
        // popped one leaves on top and uncovers the screen beneath.
        if (kind == TransitionKind::Push) contentContainer_->insertSubviewAbove(toView, fromView.get());
        else contentContainer_->insertSubviewBelow(toView, fromView.get());
    } else {
        contentContainer_->addSubview(toView);
    }
    toolbar_->setItems(to->toolbarItems(), animated);

    if (interactive) {
        positionTransitionViews(0);
        return;
    }
    if (!animated) {
        finishTransition();
        return;
    }
    // Sets the starting frames outside the animation, so that the block below has something to
    // animate from.
    positionTransitionViews(0);
    // The animation does not keep the controller alive; if it is gone by the end, nothing is left
    // to finish.
    std::weak_ptr<NavigationController> weakSelf = self;
    View::animate(kTransitionDuration, 0, ViewAnimationOptions::CurveEaseInOut,
                  [weakSelf] {
                      if (auto s = weakSelf.lock()) s->positionTransitionViews(1);
                  },
                  [weakSelf](bool) {
                      if (auto s = weakSelf.lock()) s->finishTransition();
                  });
}

// Places both views for a progress from 0 to 1. In a container 320 wide at 0.25, a push has the
// new screen at x = 240 and the old one at -24, while a pop has the returning screen at -72 and
// the leaving one at 80.
void NavigationController::positionTransitionViews(double progress) {
    if (!transition_ || !contentContainer_) return;
    Rect bounds = contentContainer_->bounds();
    double width = bounds.width();
    auto place = [&](const std::shared_ptr<ViewController>& c, double x) {
        if (!c) return;
        if (auto view = c->viewIfLoaded()) view->setFrame(bounds.offsetBy(x, 0));
    };
    if (transition_->kind == TransitionKind::Push) {
        place(transition_->to, width * (1 - progress));
        place(transition_->from, -width * kNavigationUnderlapShare * progress);
    } else {
        place(transition_->to, -width * kNavigationUnderlapShare * (1 - progress));
        place(transition_->from, width * progress);
    }
}

void NavigationController::finishTransition() {
    if (!transition_) return;
    auto self = sharedAs<NavigationController>();
    // Cleared before any callback runs, so that a push or pop made from one can start its own
    // transition instead of being held back by this one.
    auto transition = std::move(transition_);
    transition_.reset();
    auto from = transition->from;
    auto to = transition->to;
    if (from) {
        if (auto view = from->viewIfLoaded()) {
            if (view->superview() == contentContainer_) view->removeFromSuperview();
            // The slide left this view shifted to one side; it gets a plain frame back in case it
            // is shown again.
            view->setFrame(contentContainer_->bounds());
        }
    }
    if (auto view = to->viewIfLoaded()) view->setFrame(contentContainer_->bounds());
    visible_ = to;
    if (from) from->endAppearance();
    to->endAppearance();
    // After the `endAppearance` calls, so a popped screen has finished disappearing before it is
    // removed from its parent.
    flushContainment();
    notifyDidShow(*to, transition->animated);
    // An interactive pop kept the gesture enabled even with one screen left; now only the stack
    // decides.
    popGesture_->setEnabled(stack_.size() > 1);
    // Changes made while the transition ran.
    if (topViewController() != visible_) showTop(false, TransitionKind::Push);
    layoutNavigationViews();
}

// Undoes a drag that was let go too early. The pop was made in full when the drag began, so the
// stack, the bar, the toolbar and the appearance states all have to be turned back.
void NavigationController::cancelInteractivePop() {
    if (!transition_) return;
    auto self = sharedAs<NavigationController>();
    auto transition = std::move(transition_);
    transition_.reset();
    auto from = transition->from;  // the screen that stays
    auto to = transition->to;
    // Both screens are in the middle of the opposite change, so each one's direction is reversed
    // before the `endAppearance` calls settle it.
    to->beginAppearance(false, true, AppearanceDriver::Explicit);
    from->beginAppearance(true, true, AppearanceDriver::Explicit);
    if (auto view = to->viewIfLoaded()) {
        if (view->superview() == contentContainer_) view->removeFromSuperview();
        view->setFrame(contentContainer_->bounds());
    }
    if (auto view = from->viewIfLoaded()) view->setFrame(contentContainer_->bounds());
    visible_ = from;
    from->endAppearance();
    to->endAppearance();
    // The screen stays on the stack as if it had never been told it was leaving.
    navigationErase(pendingRemoval_, from);
    if (!navigationContains(stack_, from)) stack_.push_back(from);
    // No containment message is sent for a screen that stays, so its leaving flag is cleared
    // directly.
    from->movingFromParent_ = false;
    syncBar(true);
    toolbar_->setItems(from->toolbarItems(), true);
    if (topViewController() != visible_) showTop(false, TransitionKind::Push);
    layoutNavigationViews();
}

bool NavigationController::isTransitionInProgress() const { return transition_ != nullptr; }

bool NavigationController::isInteractiveTransition() const { return transition_ && transition_->interactive; }

// While the views settle after the finger lifts, this keeps the value at lift-off, because the
// animation moves frames without writing `progress`.
double NavigationController::interactiveProgress() const {
    return transition_ && transition_->interactive ? transition_->progress : 0;
}

// Drives the interactive pop: the stack is popped when the drag begins, the views follow the
// finger, and lifting it animates to either end.
void NavigationController::handlePopGesture() {
    auto self = sharedAs<NavigationController>();
    GestureState state = popGesture_->state();
    double width = contentContainer_ ? contentContainer_->bounds().width() : 0;
    if (state == GestureState::Began) {
        // A drag that begins when no pop is possible starts no transition, and its later events
        // then stop at the check for an interactive transition.
        if (transition_ || stack_.size() < 2 || appearState() != AppearState::Appeared || width <= 0) return;
        auto from = stack_.back();
        auto to = stack_[stack_.size() - 2];
        from->willMoveToParentViewController(nullptr);
        stack_.pop_back();
        navigationErase(pendingDidMove_, from);
        pendingRemoval_.push_back(from);
        // Comes before `syncBar`, which reads `transition_->interactive` to decide whether the
        // gesture stays enabled.
        startTransition(TransitionKind::Pop, from, to, true, true);
        syncBar(true);
        return;
    }
    if (!transition_ || !transition_->interactive || transition_->settling) return;
    // A drag of 80 in a container 320 wide gives 0.25; moving left of the starting point counts as
    // 0.
    double progress = std::clamp(popGesture_->translationIn(view().get()).x / width, 0.0, 1.0);
    if (state == GestureState::Changed) {
        transition_->progress = progress;
        positionTransitionViews(progress);
        return;
    }
    if (state != GestureState::Ended && state != GestureState::Cancelled) return;
    transition_->progress = progress;
    double velocity = popGesture_->velocityIn(view().get()).x;
    // A quick flick completes the pop even after a short distance, while a cancelled gesture goes
    // back however far it got.
    bool complete = state == GestureState::Ended &&
                    (progress > kInteractiveCompletionProgress || velocity > kInteractiveCompletionVelocity);
    // From here the animation owns the frames, and further gesture events are ignored.
    transition_->settling = true;
    double remaining = complete ? 1 - progress : progress;
    // The time shrinks with the distance left: released at 0.6 and completing, it takes 0.4 of the
    // full duration, but at least 0.05.
    double duration = std::max(0.05, kTransitionDuration * remaining);
    std::weak_ptr<NavigationController> weakSelf = self;
    View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut,
                  [weakSelf, complete] {
                      if (auto s = weakSelf.lock()) s->positionTransitionViews(complete ? 1 : 0);
                  },
                  [weakSelf, complete](bool) {
                      auto s = weakSelf.lock();
                      if (!s) return;
                      if (complete) s->finishTransition();
                      else s->cancelInteractivePop();
                  });
}

// Appearance, forwarded by hand to the screen shown.

void NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto top = topViewController();
    // Takes up stack changes that `showTop` did not install while the view was out of sight.
    // During a transition the views are already in place.
    if (!transition_ && top && visible_ != top) installVisible(top);
    flushContainment();
    if (top) topToolbarItemsChanged(false);
    layoutNavigationViews();
    if (!visible_) return;
    // Skipped when the same screen returns, for instance after the whole controller was covered.
    if (lastShown_.lock() != visible_) notifyWillShow(*visible_, animated);
    // Only opens the appearance change; `viewDidAppear` closes it with `endAppearance`. The two
    // disappearance methods below are paired the same way.
    visible_->beginAppearance(true, animated, AppearanceDriver::Explicit);
}

void NavigationController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Now in its window: the bar knows whether it sits under the status bar.
    layoutNavigationViews();
    if (!visible_) return;
    visible_->endAppearance();
    if (lastShown_.lock() != visible_) notifyDidShow(*visible_, animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (visible_) visible_->beginAppearance(false, animated, AppearanceDriver::Explicit);
}

void NavigationController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (visible_) visible_->endAppearance();
}

// The view and its layout.

void NavigationController::loadView() {
    auto view = View::create(Screen::main().bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->setClipsToBounds(true);
    contentContainer_ = View::create(view->bounds());
    contentContainer_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentContainer_->setClipsToBounds(true);
    view->addSubview(contentContainer_);
    navigationBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    // Added after the content container, and so drawn above it, as is the toolbar.
    view->addSubview(navigationBar_);
    toolbar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    toolbar_->setHidden(toolbarHidden_);
    view->addSubview(toolbar_);
    navigationBar_->setHidden(navigationBarHidden_);
    // Weak because the controller owns the gesture, and the gesture holds this closure.
    std::weak_ptr<NavigationController> weakSelf = sharedAs<NavigationController>();
    popGesture_->addTarget([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->handlePopGesture();
    });
    view->addGestureRecognizer(popGesture_);
    // Has to come before the layout at the end, which finds the view through `viewIfLoaded`.
    setView(view);
    ensureBarDelegate();
    // A stack filled before the view existed gets its screen here; its appearance calls follow
    // with `viewWillAppear`.
    if (auto top = topViewController()) installVisible(top);
    layoutNavigationViews();
}

void NavigationController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    layoutNavigationViews();
}

// Space to leave above the bar for the status bar. It is 0 unless the view is in a window and both
// the window and the view start at the top, with half a point of tolerance.
double NavigationController::statusBarInset() const {
    auto view = viewIfLoaded();
    if (!view || Screen::main().isStatusBarHidden()) return 0;
    // `atoi` stops at the first dot, so "6.1" gives 6 and no inset, and "7.0" gives 7.
    if (std::atoi(Device::current().systemVersion().c_str()) < 7) return 0;
    auto window = view->window();
    if (!window || window->frame().minY() > 0.5) return 0;
    return view->convertPoint({0, 0}, nullptr).y <= 0.5 ? kStatusBarInset : 0;
}

// 44, or 32 on a phone in landscape, plus 30 when the top item has a prompt: 74 or 62 then.
double NavigationController::navigationBarHeight() const {
    bool phoneLandscape = Device::current().idiom() == Device::Idiom::Phone && isLandscape(Screen::main().interfaceOrientation());
    double height = phoneLandscape ? NavigationBar::kLandscapePhoneHeight : NavigationBar::kHeight;
    auto top = navigationBar_->topItem();
    if (top && !top->prompt().empty()) height += NavigationBar::kPromptHeight;
    return height;
}

Rect NavigationController::contentFrame() const { return contentContainer_ ? contentContainer_->frame() : Rect(); }

// Computes all frames from the current bounds and flags, so it can be called at any time, also
// inside an animation block. With bounds 480 high, no inset, a 44 high bar and no toolbar, the
// content starts at 44 and is 436 high.
void NavigationController::layoutNavigationViews() {
    auto view = viewIfLoaded();
    if (!view || !contentContainer_) return;
    Rect bounds = view->bounds();
    double inset = statusBarInset();
    double barHeight = navigationBarHeight();
    if (navigationBarHidden_) {
        // Parked just above the view rather than removed, so that animating this layout slides the
        // bar in or out. A hidden toolbar waits below the bottom edge in the same way.
        navigationBar_->setFrame(Rect(0, -barHeight, bounds.width(), barHeight));
    } else {
        navigationBar_->setFrame(Rect(0, inset, bounds.width(), barHeight));
    }
    double top = navigationBarHidden_ ? 0 : inset + barHeight;
    double bottom = bounds.height();
    if (toolbarHidden_) {
        toolbar_->setFrame(Rect(0, bounds.height(), bounds.width(), kToolbarHeight));
    } else {
        toolbar_->setFrame(Rect(0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight));
        bottom -= kToolbarHeight;
    }
    contentContainer_->setFrame(Rect(0, top, bounds.width(), std::max(0.0, bottom - top)));
    // During a transition the screens' frames belong to `positionTransitionViews`, and setting
    // them here would make them jump.
    if (!transition_ && visible_) {
        if (auto visibleView = visible_->viewIfLoaded(); visibleView && visibleView->superview() == contentContainer_) {
            visibleView->setFrame(contentContainer_->bounds());
        }
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    setBarHidden(&NavigationController::navigationBarHidden_, hidden, animated);
}

void NavigationController::setToolbarHidden(bool hidden, bool animated) {
    setBarHidden(&NavigationController::toolbarHidden_, hidden, animated);
}

// Shared by both bars; the member pointer selects the flag and, through the lambda below, the bar.
// Before the view is loaded only the flag and the preferred size change, and `loadView` applies
// the flag later.
void NavigationController::setBarHidden(bool NavigationController::*hiddenFlag, bool hidden, bool animated) {
    if (hidden == this->*hiddenFlag) return;
    this->*hiddenFlag = hidden;
    if (auto top = topViewController()) preferredContentSizeDidChangeForChildContentContainer(*top);
    if (!isViewLoaded()) return;
    auto self = sharedAs<NavigationController>();
    // The bar the flag belongs to.
    auto bar = [hiddenFlag](NavigationController& controller) -> View& {
        if (hiddenFlag == &NavigationController::navigationBarHidden_) return *controller.navigationBar_;
        return *controller.toolbar_;
    };
    // A bar coming in must be visible before it slides, while one going out is hidden only after
    // the slide.
    if (!hidden) bar(*this).setHidden(false);
    if (!animated || appearState() != AppearState::Appeared) {
        layoutNavigationViews();
        bar(*this).setHidden(this->*hiddenFlag);
        return;
    }
    std::weak_ptr<NavigationController> weakSelf = self;
    View::animate(kHideShowBarDuration,
                  [weakSelf] {
                      if (auto s = weakSelf.lock()) s->layoutNavigationViews();
                  },
                  [weakSelf, hiddenFlag, bar](bool) {
                      // Reads the flag again instead of using `hidden`, so if the bar was toggled
                      // back during the animation, the latest setting wins.
                      if (auto s = weakSelf.lock()) bar(*s).setHidden((*s).*hiddenFlag);
                  });
}

// Rotation and sizes follow the top screen.

InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const {
    // The delegate's answer comes first when it gives one, then the top screen's, then the base
    // class's for an empty stack.
    if (auto delegate = delegate_.lock()) {
        if (auto mask = delegate->supportedInterfaceOrientations(const_cast<NavigationController&>(*this))) return *mask;
    }
    if (auto top = topViewController()) return top->supportedInterfaceOrientations();
    return ViewController::supportedInterfaceOrientations();
}

bool NavigationController::shouldAutorotate() const {
    auto top = topViewController();
    return top ? top->shouldAutorotate() : true;
}

// The preferred size is the top screen's, when it has one, with the height of the bars shown
// added: taken again whenever the top screen, its preferred size or a bar's visibility changes (a
// size set on the navigation controller itself holds until then), so that a popover or form sheet
// showing the stack fits the screen on top with its bars.
void NavigationController::preferredContentSizeDidChangeForChildContentContainer(ViewController& child) {
    if (topViewController().get() != &child) return;
    Size size = child.preferredContentSize();
    // A screen without a full preferred size leaves the previous one in place.
    if (size.width <= 0 || size.height <= 0) return;
    // A screen asking for 320 by 400 under a 44 high bar, with no toolbar, makes this 320 by 444.
    if (!navigationBarHidden_) size.height += navigationBarHeight();
    if (!toolbarHidden_) size.height += kToolbarHeight;
    setPreferredContentSize(size);
}

}  // namespace platform::ui
