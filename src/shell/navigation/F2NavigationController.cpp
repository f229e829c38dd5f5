/*
 * Runs a stack of screens with its own navigation bar, action bar, animated transitions and back
 * and forward swipes. Stack changes take effect in viewControllers_ at once, while the screen on
 * show, held by contentContainer_, catches up through a transition or through
 * updateVisibleIfNeeded on a later run loop turn. One transition runs at a time and is held in
 * currentTransition_; while it is set, visible updates wait. Popped screens are kept in
 * forwardViewControllers_, nearest first, so that a forward swipe can bring them back. Bar and
 * content frames come from layout objects that setLayout applies.
 */
#include "src/shell/navigation/F2NavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationControllerDelegate.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationSwipeGestureRecognizer.h"
#include "src/shell/navigation/F2NavigationTransitionPop.h"
#include "src/shell/navigation/F2NavigationTransitionPush.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::AutoresizingMask;
using platform::ui::GestureState;
using platform::ui::Rect;
using platform::ui::ViewController;

namespace {

constexpr AutoresizingMask kBarMask = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin;
constexpr AutoresizingMask kFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
// A swipe let go beyond this share of the width completes; short of it, it slides back.
constexpr double kSwipeCompletionProgress = 0.3;

}  // namespace

std::shared_ptr<F2NavigationController> F2NavigationController::create() { return std::make_shared<F2NavigationController>(); }

std::shared_ptr<F2NavigationController> F2NavigationController::create(std::shared_ptr<ViewController> rootViewController) {
    auto controller = create();
    ViewControllers controllers;
    if (rootViewController) {
        controllers.push_back(std::move(rootViewController));
    }
    controller->setViewControllers(std::move(controllers));
    return controller;
}

// The swipe recognizer is made here but gets its action in viewDidLoad, since a weak reference to
// this object cannot be taken in a constructor.
F2NavigationController::F2NavigationController()
    : navigationBarHeight_(F2DeviceSystemMajorVersion() < 7 ? 44 : 64), swipeRecognizer_(F2NavigationSwipeGestureRecognizer::create()) {}

F2NavigationController::~F2NavigationController() {
    // Delayed updates are registered under this pointer, so they are cancelled before it becomes
    // invalid.
    platform::RunLoop::main().cancelPerforms(this);
    if (currentStackItem_) {
        currentStackItem_->removeDelegate(this);
    }
}

std::shared_ptr<F2NavigationController> F2NavigationController::self() {
    return std::static_pointer_cast<F2NavigationController>(shared_from_this());
}

// --- The stack.

void F2NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (!controller) {
        return;
    }
    // A delayed visible update still waiting would put the new top on screen without its
    // animation, so it is dropped first.
    platform::RunLoop::main().cancelPerforms(this);
    if (navigationBar_) {
        // Brings the bar up to date with the stack as it was before the push, so that the
        // transition starts from the right items.
        navigationBar_->setItems(items(), false);
    }
    addChildViewController(controller);
    viewControllers_.push_back(controller);
    // A new push starts a new branch: the screens popped earlier can no longer be reached by a
    // forward swipe.
    forwardViewControllers_.clear();
    if (animated) {
        auto transition = F2NavigationTransitionPush::create(controller, self());
        std::weak_ptr<F2NavigationController> weakSelf = self();
        std::weak_ptr<ViewController> weakPushed = controller;
        // Both captures are weak, so a transition still running does not keep the controller or
        // the pushed screen alive.
        transition->setOnComplete([weakSelf, weakPushed] {
            auto me = weakSelf.lock();
            auto pushed = weakPushed.lock();
            if (me && pushed) {
                pushed->didMoveToParentViewController(me);
            }
        });
        performTransition(transition, true);
    } else {
        // Without animation the screen is told at once that it has arrived, though it appears
        // later, when the delayed update runs.
        controller->didMoveToParentViewController(self());
        setVisibleNeedsUpdate();
    }
}

F2NavigationController::ViewControllers F2NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                                     bool animated) {
    // A null controller, or one that is not on the stack, changes nothing and returns an empty
    // list.
    auto it = std::find(viewControllers_.begin(), viewControllers_.end(), controller);
    if (!controller || it == viewControllers_.end()) {
        return {};
    }
    // Already on top: nothing is popped, but the delegate is still told that the screen is
    // showing.
    if (controller == viewControllers_.back()) {
        setVisibleNeedsUpdate();
        notifyDidShowViewController(controller, animated);
        return {};
    }
    const auto targetIndex = static_cast<std::size_t>(it - viewControllers_.begin());
    ViewControllers popped;
    // Pops from the top down to the target. With A, B, C, D and target B, popped becomes D, C and
    // the forward list starts C, D, so the next forward swipe brings back C.
    while (viewControllers_.size() > targetIndex + 1) {
        auto top = viewControllers_.back();
        top->willMoveToParentViewController(nullptr);
        forwardViewControllers_.insert(forwardViewControllers_.begin(), top);
        viewControllers_.pop_back();
        popped.push_back(top);
    }
    if (animated) {
        platform::RunLoop::main().cancelPerforms(this);
        auto transition = F2NavigationTransitionPop::create(controller, self());
        std::weak_ptr<F2NavigationController> weakSelf = self();
        std::weak_ptr<ViewController> weakTarget = controller;
        // The transition holds this callback, so a strong capture of the transition inside it
        // would be a cycle that keeps both alive.
        std::weak_ptr<F2NavigationTransition> weakTransition = transition;
        // popped is captured by value, which keeps the screens alive until they have left their
        // parent at the end of the slide.
        transition->setOnComplete([weakSelf, weakTarget, weakTransition, popped] {
            for (const auto& screen : popped) {
                screen->removeFromParentViewController();
            }
            // A pop dropped behind a running transition has shown nothing: only the pop that
            // ran tells the delegate.
            auto me = weakSelf.lock();
            auto ran = weakTransition.lock();
            // This works only while currentTransition_ still names the pop that ran, so the
            // completion has to run before navigationTransitionDidFinish clears it.
            if (me && ran && me->currentTransition_ == ran) {
                me->notifyDidShowViewController(weakTarget.lock(), true);
            }
        });
        performTransition(transition, true);
    } else {
        setVisibleNeedsUpdate();
        for (const auto& screen : popped) {
            screen->removeFromParentViewController();
        }
        notifyDidShowViewController(controller, false);
    }
    return popped;
}

std::shared_ptr<ViewController> F2NavigationController::popViewControllerAnimated(bool animated) {
    // The root screen is not popped: with fewer than two screens the result is null.
    if (viewControllers_.size() < 2) {
        return nullptr;
    }
    // The target is the screen just below the top, so at most one screen is popped and back() is
    // that screen.
    auto popped = popToViewController(viewControllers_[viewControllers_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.back();
}

F2NavigationController::ViewControllers F2NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (viewControllers_.empty()) {
        return {};
    }
    return popToViewController(viewControllers_.front(), animated);
}

// Empties the stack from the top down. Each screen is told that it will leave before it is
// removed, and it goes from the list last, so the list keeps it alive through both calls.
void F2NavigationController::detachAll() {
    while (!viewControllers_.empty()) {
        auto top = viewControllers_.back();
        top->willMoveToParentViewController(nullptr);
        top->removeFromParentViewController();
        viewControllers_.pop_back();
    }
}

void F2NavigationController::setViewControllers(ViewControllers controllers, bool animated) {
    // The old history does not belong to the new stack, so forward swipes start empty.
    forwardViewControllers_.clear();
    detachAll();
    for (auto& controller : controllers) {
        // Null entries are left out, so the rest of the class can use the stack's elements without
        // checking them.
        if (!controller) {
            continue;
        }
        addChildViewController(controller);
        viewControllers_.push_back(controller);
        controller->didMoveToParentViewController(self());
    }
    if (navigationBar_) {
        navigationBar_->setItems(items(), animated);
    }
    // Updates at once instead of waiting for the run loop, so the fade below is added after the
    // new content is in place, unless a running transition has put the update off.
    updateVisibleIfNeeded();
    if (animated && isViewLoaded()) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kFadeDuration);
        view()->layer()->addAnimation(fade, "fade");
    }
}

std::shared_ptr<ViewController> F2NavigationController::topViewController() const {
    return viewControllers_.empty() ? nullptr : viewControllers_.back();
}

std::shared_ptr<ViewController> F2NavigationController::visibleViewController() const {
    // This is the screen in the container, which can differ from the top of the stack while an
    // update or a transition is outstanding. It is null before the view is loaded.
    return contentContainer_ ? contentContainer_->viewController() : nullptr;
}

std::vector<std::shared_ptr<platform::ui::NavigationItem>> F2NavigationController::items() const {
    std::vector<std::shared_ptr<platform::ui::NavigationItem>> result;
    result.reserve(viewControllers_.size());
    for (const auto& controller : viewControllers_) {
        result.push_back(controller->navigationItem());
    }
    return result;
}

int F2NavigationController::currentAnimation() const { return currentTransition_ ? currentTransition_->kind() : 0; }

// --- Bars, stack item, swipe and delegate.

void F2NavigationController::setCurrentStackItem(const std::shared_ptr<F2NavigationStackItem>& item) {
    // The same item again is ignored, so this object is not registered twice as its observer.
    if (item == currentStackItem_) {
        return;
    }
    if (currentStackItem_) {
        currentStackItem_->removeDelegate(this);
    }
    currentStackItem_ = item;
    if (isViewLoaded()) {
        // A null item is allowed: the layout is then worked out without one and no observer is
        // added.
        setLayout(layoutForStackItem(item.get()), true);
    }
    if (item) {
        item->addDelegate(std::static_pointer_cast<F2NavigationStackItemObserver>(self()));
    }
}

void F2NavigationController::setNavigationBarHeight(double height) {
    if (height == navigationBarHeight_) {
        return;
    }
    navigationBarHeight_ = height;
    // Before the view is loaded the height is just stored, and viewDidLoad builds its first layout
    // afterwards. The layout is for the screen on show, which need not be the top of the stack.
    if (isViewLoaded()) {
        auto shown = visibleViewController();
        setLayout(layoutForStackItem(F2NavigationStackItem::of(shown.get()).get()), false);
    }
}

// --- Layout and the visible update.

std::shared_ptr<F2NavigationControllerLayout> F2NavigationController::layoutForStackItem(const F2NavigationStackItem* item) const {
    // Reads the width through viewIfLoaded, so asking for a layout does not cause the view to
    // load.
    const double width = isViewLoaded() ? viewIfLoaded()->bounds().width() : 0;
    return F2NavigationControllerLayout::layoutWithNavigationController(*this, item, interfaceOrientation(), width);
}

void F2NavigationController::setLayout(const std::shared_ptr<F2NavigationControllerLayout>& layout, bool animated) {
    // An equal layout is skipped, so repeated updates do not start the animation again. Once the
    // view counts as loaded, the containers and the bar must exist, because they are used below
    // without checks.
    if (!layout || !isViewLoaded() || (currentLayout_ && layout->isEqual(*currentLayout_))) {
        return;
    }
    auto view = this->view();
    if (layout->navigationBarVisible) {
        // A bar about to appear goes back to its frame in the previous layout, so it slides in
        // from there. With no previous layout it starts from an empty rectangle.
        navigationBarContainer_->setFrame(currentLayout_ ? currentLayout_->navigationBarFrame : Rect{});
        view->addSubview(navigationBarContainer_);
    }
    if (layout->actionBarVisible) {
        actionBarContainer_->setFrame(currentLayout_ ? currentLayout_->actionBarFrame : Rect{});
        view->insertSubviewAbove(actionBarContainer_, contentContainer_.get());
    }
    // Fixed depths keep the stacking order right even though bars are removed and added again as
    // layouts change.
    navigationBarContainer_->layer()->setZPosition(kNavigationBarLevel);
    actionBarContainer_->layer()->setZPosition(kActionBarLevel);
    contentContainer_->layer()->setZPosition(kF2NavigationContentLevel);
    // Stored before the animation starts, so that its completion, or another setLayout call, sees
    // the newest layout.
    currentLayout_ = layout;

    // Local copies let the animation block capture the views by value. Naming the members inside a
    // [=] lambda would capture the raw this pointer instead.
    auto navigationBarContainer = navigationBarContainer_;
    auto actionBarContainer = actionBarContainer_;
    auto contentContainer = contentContainer_;
    auto navigationBar = navigationBar_;
    std::weak_ptr<F2NavigationController> weakSelf = self();
    platform::ui::View::animate(
        animated ? kHideShowBarDuration : 0, 0, platform::ui::ViewAnimationOptions::CurveEaseOut,
        [=] {
            navigationBarContainer->setFrame(layout->navigationBarFrame);
            navigationBar->setBarOffset(layout->navigationBarOffset);
            actionBarContainer->setFrame(layout->actionBarFrame);
            contentContainer->setFrame(layout->contentViewFrame);
        },
        [weakSelf](bool) {
            auto me = weakSelf.lock();
            if (!me || !me->currentLayout_) {
                return;
            }
            // The layout current now decides: a later one may show the bar again.
            if (!me->currentLayout_->actionBarVisible) {
                // Hidden bars leave the view hierarchy only in the completion, so that they stay
                // visible while sliding out.
                me->actionBarContainer_->removeFromSuperview();
            }
            if (!me->currentLayout_->navigationBarVisible) {
                me->navigationBarContainer_->removeFromSuperview();
            }
        });
}

void F2NavigationController::updateVisibleIfNeeded() {
    // This run covers any delayed updates still waiting, so several stack changes in one turn lead
    // to one update.
    platform::RunLoop::main().cancelPerforms(this);
    // A running transition owns the layers; its end asks for an update.
    if (!isViewLoaded() || currentTransition_) {
        return;
    }
    auto top = topViewController();
    auto topItem = F2NavigationStackItem::of(top.get());
    // Layout is brought up to date even when the same screen stays on show or the view has no
    // window yet.
    setLayout(layoutForStackItem(topItem.get()), false);

    auto shown = contentContainer_->viewController();
    // Without a window the swap is put off; viewDidAppear calls this again. From here the order is
    // fixed: the old screen is told it will disappear, the container swaps, the new one is told it
    // will appear, and then both are told that the change is done.
    if (shown != top && view()->window()) {
        notifyWillShowViewController(top, false);
        if (shown) {
            shown->beginAppearanceTransition(false, false);
        }
        contentContainer_->setViewController(top);
        if (top) {
            top->beginAppearanceTransition(true, false);
        }
        // Starts observing the new screen's item, so later changes to it reach stackItemDidUpdate.
        setCurrentStackItem(topItem);
        actionBar_->setStackItem(topItem, false);
        if (shown) {
            shown->endAppearanceTransition();
        }
        if (top) {
            top->endAppearanceTransition();
        }
        notifyDidShowViewController(top, false);
    }
    // Done even when the screen did not change, since screens below the top may have been added or
    // removed.
    navigationBar_->setItems(items(), false);
}

void F2NavigationController::setVisibleNeedsUpdate() {
    // If the top screen is already on show, no update is queued.
    if (visibleViewController() == topViewController()) {
        return;
    }
    std::weak_ptr<F2NavigationController> weakSelf = self();
    // A delay of 0 still leaves the current call, so a caller can make several stack changes
    // before anything moves. Passing this as the key lets cancelPerforms find the update.
    platform::RunLoop::main().performAfter(
        0,
        [weakSelf] {
            if (auto me = weakSelf.lock()) {
                me->updateVisibleIfNeeded();
            }
        },
        this);
}

// --- Transitions.

void F2NavigationController::performTransition(const std::shared_ptr<F2NavigationTransition>& transition, bool animated) {
    if (!transition) {
        return;
    }
    if (currentTransition_) {
        // Dropped: the stack has changed already and the screen catches up when the running
        // transition ends. The containment steps the dropped one would have made are made now,
        // so that pushed screens are told they arrived and popped ones leave their parent; the
        // delegate hears nothing, as nothing was shown.
        if (auto completion = std::move(transition->onComplete())) {
            // Both callbacks are cleared before the completion runs, so neither can run again
            // through the dropped transition.
            transition->setOnComplete(nullptr);
            transition->setOnCancel(nullptr);
            completion();
        }
        return;
    }
    // Set before the transition starts, so that one that finishes immediately still finds itself
    // as the current one and can be cleared.
    currentTransition_ = transition;
    transition->completeAnimated(animated);
}

void F2NavigationController::navigationTransitionDidFinish(F2NavigationTransition& transition) {
    // The address check keeps the end of some other transition from clearing the one that is
    // running.
    if (currentTransition_.get() == &transition) {
        currentTransition_.reset();
    }
    // Stack changes made while it ran (a push during a slide) come on screen now.
    setVisibleNeedsUpdate();
}

void F2NavigationController::didSwipe(platform::ui::GestureRecognizer& recognizer) {
    auto* swipe = dynamic_cast<F2NavigationSwipeGestureRecognizer*>(&recognizer);
    if (!swipe || !isViewLoaded()) {
        return;
    }
    auto view = this->view();
    const bool back = swipe->direction() == 0;
    const double x = recognizer.locationIn(view.get()).x;
    // Distance is measured from the edge the swipe starts at: on a view 320 wide with the finger
    // at x = 96, a back swipe has covered 96 (0.3) and a forward swipe 224 (0.7).
    const double distance = back ? x : view->bounds().width() - x;
    const double width = currentLayout_ ? currentLayout_->width : view->bounds().width();
    const double progress = width > 0 ? distance / width : 0;
    const auto state = recognizer.state();
    // A lifted finger, a system cancellation and a failure (a second finger) all end the gesture.
    const bool ends = state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed;
    // Locked before the reset below, so that the event that ends the gesture can still tell which
    // slide it was driving.
    auto driven = swipeTransition_.lock();
    if (ends) {
        swipeTransition_.reset();
    }

    if (auto transition = currentTransition_) {
        // Only the slide this gesture began follows the finger. An animated push or pop (or the
        // release of an earlier swipe) runs to its end by itself: moved by the finger, it would
        // leave its screen where the finger was when its own animation ends.
        if (transition != driven) {
            return;
        }
        if (ends) {
            // Uses the progress the transition itself reports, not the one computed from the last
            // event. The comparison is strict: exactly 0.3 slides back.
            if (transition->progress() > kSwipeCompletionProgress) {
                transition->completeAnimated(true);
            } else {
                transition->cancelAnimated(true);
            }
        } else {
            transition->layoutForProgress(progress);
        }
        return;
    }
    // A slide starts only with the gesture's first event. A swipe that began during another
    // transition does not start one halfway, even if that transition ends while the finger is
    // still down.
    if (state != GestureState::Began) {
        return;
    }
    // Null means that there is nothing to go back or forward to; the stack is then unchanged.
    auto transition = makeSwipeTransition(back);
    if (!transition) {
        return;
    }
    currentTransition_ = transition;
    // Marks the slide as this gesture's own, which is what lets later events move it. The
    // reference is weak; currentTransition_ keeps the slide alive.
    swipeTransition_ = transition;
    transition->beginInteractive();
    transition->layoutForProgress(progress);
}

std::shared_ptr<F2NavigationTransition> F2NavigationController::makeSwipeTransition(bool back) {
    std::weak_ptr<F2NavigationController> weakSelf = self();
    // The stack changes as soon as the swipe begins, and the callbacks then either finish the
    // change or undo it. With A, B a back swipe leaves A at once; completing puts B at the front
    // of the forward list, cancelling puts B back on top of A.
    if (back) {
        if (viewControllers_.size() < 2) {
            return nullptr;
        }
        auto top = viewControllers_.back();
        auto below = viewControllers_[viewControllers_.size() - 2];
        top->willMoveToParentViewController(nullptr);
        viewControllers_.pop_back();
        auto transition = F2NavigationTransitionPop::create(below, self());
        transition->setOnComplete([weakSelf, top] {
            if (auto me = weakSelf.lock()) {
                me->forwardViewControllers_.insert(me->forwardViewControllers_.begin(), top);
            }
            // Runs even if the controller is gone, so the screen's announced departure is still
            // completed.
            top->removeFromParentViewController();
        });
        transition->setOnCancel([weakSelf, top] {
            // The screen was already told that it would leave, so that step is finished first, and
            // it is then added again as a new child.
            top->removeFromParentViewController();
            if (auto me = weakSelf.lock()) {
                me->addChildViewController(top);
                me->viewControllers_.push_back(top);
                top->didMoveToParentViewController(me);
            }
        });
        return transition;
    }
    if (forwardViewControllers_.empty()) {
        return nullptr;
    }
    // The front of the forward list is the screen popped most recently from just above the current
    // one, so it comes back first.
    auto next = forwardViewControllers_.front();
    addChildViewController(next);
    viewControllers_.push_back(next);
    forwardViewControllers_.erase(forwardViewControllers_.begin());
    auto transition = F2NavigationTransitionPush::create(next, self());
    transition->setOnComplete([weakSelf, next] {
        if (auto me = weakSelf.lock()) {
            next->didMoveToParentViewController(me);
        }
    });
    transition->setOnCancel([weakSelf, next] {
        auto me = weakSelf.lock();
        // addChildViewController opened a move that has not been closed. It is closed first, and
        // then the screen goes through the full leaving sequence.
        next->didMoveToParentViewController(me);
        next->willMoveToParentViewController(nullptr);
        if (me) {
            auto& stack = me->viewControllers_;
            // Found by value instead of popped from the end, because a push made during the slide
            // may have put other screens above it.
            stack.erase(std::remove(stack.begin(), stack.end(), next), stack.end());
            me->forwardViewControllers_.insert(me->forwardViewControllers_.begin(), next);
        }
        next->removeFromParentViewController();
    });
    return transition;
}

void F2NavigationController::notifyWillShowViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (auto delegate = this->delegate()) {
        // The controller passed on may be null: emptying the stack makes the update announce a
        // null top screen.
        delegate->navigationControllerWillShow(*this, controller, animated);
    }
}

void F2NavigationController::notifyDidShowViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (auto delegate = this->delegate()) {
        delegate->navigationControllerDidShow(*this, controller, animated);
    }
}

// --- Delegate roles.

void F2NavigationController::navigationBarDidTapBack(F2NavigationBar& bar) {
    (void)bar;
    // The bar refused to pop by itself, so its items change only after the stack has. On the root
    // screen the tap does nothing.
    popViewControllerAnimated(true);
}

void F2NavigationController::stackItemDidUpdate(const std::shared_ptr<F2NavigationStackItem>& item) {
    // Notices from an item that is no longer current are ignored, as are those that come during a
    // transition, which controls the layers until it ends.
    if (item != currentStackItem_ || currentTransition_) {
        return;
    }
    setLayout(layoutForStackItem(item.get()), true);
}

// --- View controller.

void F2NavigationController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto view = this->view();
    auto theme = KXTheme::theme();
    if (theme) {
        view->setBackgroundColor(theme->generalBackgroundColor());
    }
    const double width = view->bounds().width();

    // The containers and both bars must be made before the first setLayout below, which uses them
    // all without null checks. The sizes here are starting values that the layout replaces.
    navigationBarContainer_ = F2NavigationTransitionView::create(Rect(0, 0, width, 44));
    navigationBarContainer_->setAutoresizingMask(kBarMask);
    if (theme) {
        navigationBarContainer_->setBackgroundColor(theme->chromeBackgroundColor());
    }
    navigationBar_ = F2NavigationBar::create(navigationBarContainer_->bounds());
    navigationBar_->setAutoresizingMask(kFlexibleSize);
    navigationBar_->setDelegate(std::static_pointer_cast<F2NavigationBarDelegate>(self()));
    navigationBarContainer_->setView(navigationBar_);

    actionBarContainer_ = F2NavigationTransitionView::create(navigationBarContainer_->frame());
    actionBarContainer_->setAutoresizingMask(kBarMask);
    actionBarContainer_->setBackgroundColor(view->backgroundColor());
    actionBar_ = F2ActionBar::create(actionBarContainer_->bounds());
    actionBar_->setAutoresizingMask(kFlexibleSize);
    actionBarContainer_->setView(actionBar_);

    contentContainer_ = F2NavigationTransitionView::create(Rect{});
    contentContainer_->setAutoresizingMask(kFlexibleSize);

    auto top = topViewController();
    setLayout(layoutForStackItem(F2NavigationStackItem::of(top.get()).get()), false);

    view->addSubview(contentContainer_);
    view->addSubview(actionBarContainer_);
    view->addSubview(navigationBarContainer_);
    // Usually the view has no window yet, so this sets the bar's items, and the top screen is put
    // in once viewDidAppear runs.
    updateVisibleIfNeeded();
    // Keeps the action from being added twice to the same recognizer, which would make didSwipe
    // handle each event twice, should the view be loaded again.
    if (!swipeTargetAdded_) {
        // Bound here rather than at creation so that subclasses made without `create` swipe too.
        swipeTargetAdded_ = true;
        std::weak_ptr<F2NavigationController> weak = self();
        auto action = [weak](platform::ui::GestureRecognizer& recognizer) {
            if (auto me = weak.lock()) {
                me->didSwipe(recognizer);
            }
        };
        swipeRecognizer_->addTarget(action);
        // A failed gesture is sent through the same action, so that didSwipe sees the Failed state
        // and completes or cancels the slide instead of leaving it halfway.
        swipeRecognizer_->setFailureAction(action);
    }
    view->addGestureRecognizer(swipeRecognizer_);
    view->setClipsToBounds(true);
}

void F2NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto shown = visibleViewController()) {
        // The appearance change opened here is closed in viewDidAppear; the two disappearance
        // methods form the same kind of pair.
        shown->beginAppearanceTransition(true, animated);
    }
}

void F2NavigationController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (auto shown = visibleViewController()) {
        shown->endAppearanceTransition();
    }
    // Shows a screen that was put on the stack while there was no window. It comes after the call
    // above, so the old screen's appearance is closed before a swap opens a new pair.
    updateVisibleIfNeeded();
}

void F2NavigationController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (auto shown = visibleViewController()) {
        shown->beginAppearanceTransition(false, animated);
    }
}

void F2NavigationController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (auto shown = visibleViewController()) {
        shown->endAppearanceTransition();
    }
}

bool F2NavigationController::shouldAutorotate() const {
    // The top of the stack decides, even while another screen is still on show; an empty stack
    // uses the base class's answer.
    auto top = topViewController();
    return top ? top->shouldAutorotate() : ViewController::shouldAutorotate();
}

platform::InterfaceOrientationMask F2NavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}

void F2NavigationController::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    if (!isViewLoaded()) {
        return;
    }
    auto shown = visibleViewController();
    auto item = F2NavigationStackItem::of(shown.get());
    // Takes the orientation being rotated to, where layoutForStackItem would use the controller's
    // interfaceOrientation().
    setLayout(F2NavigationControllerLayout::layoutWithNavigationController(*this, item.get(), orientation, view()->bounds().width()), false);
}

std::shared_ptr<F2NavigationController> f2NavigationController(const ViewController& controller) {
    // The search starts at the parent, so a navigation controller passed in does not find itself,
    // and the nearest enclosing one wins.
    for (auto parent = controller.parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto navigation = std::dynamic_pointer_cast<F2NavigationController>(parent)) {
            return navigation;
        }
    }
    return nullptr;
}
