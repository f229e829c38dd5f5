/*
 * Shows a master and a detail controller side by side (pinned) or with the master sliding over a
 * full-width detail (reveal), with a layout remembered for each orientation. Setters, gestures and
 * rotation change the stored state, and positionForLayout turns that state into frames, alphas and
 * enabled gestures. It does not animate by itself: callers wrap it in View::animate, and its
 * animated flag is passed on to the delegate. Controllers set before the view loads are kept and
 * placed by viewDidLoad. The exception is setPinnedDetailOffset, which moves the frames directly
 * and stores nothing.
 */
#include "src/shell/userviews/stacks/F2SplitViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewControllerDelegate.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;
using platform::ui::ViewController;

namespace {

// round(value × scale) ÷ scale, halves away from zero.
double splitSnapToPixels(double value) {
    // At scale 2, 100.3 becomes 200.6, rounds to 201 and gives 100.5.
    const double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

void splitSetRight(View& view, double right) {
    Rect frame = view.frame();
    // Moves the view without resizing it, so its width has to be right beforehand: a 320-wide view
    // with its right edge at 100 starts at x = -220.
    frame.origin.x = right - frame.size.width;
    view.setFrame(frame);
}

void splitSetLeft(View& view, double left) {
    Rect frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
}

void splitSetWidth(View& view, double width) {
    Rect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

// Starting from the current state lets a conceal that interrupts a reveal, or the reverse, carry
// on from where the master is instead of jumping.
constexpr auto kSplitRevealOptions = ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveEaseOut;

}  // namespace

std::shared_ptr<F2SplitViewController> F2SplitViewController::create() { return std::make_shared<F2SplitViewController>(); }

F2SplitViewController::F2SplitViewController() = default;
F2SplitViewController::~F2SplitViewController() = default;

std::shared_ptr<F2SplitViewController> F2SplitViewController::self() {
    // Needs the controller to be owned by a shared pointer already, as create() arranges, so it
    // cannot be used from the constructor.
    return std::static_pointer_cast<F2SplitViewController>(shared_from_this());
}

std::shared_ptr<F2SplitViewController> F2SplitViewController::f2SplitViewController(
    const std::shared_ptr<ViewController>& controller) {
    // Gives null when no ancestor of that class is found.
    return std::dynamic_pointer_cast<F2SplitViewController>(
        F2Utils::parentViewControllerOfClass(controller, "F2SplitViewController"));
}

std::shared_ptr<F2SplitViewController> F2SplitViewController::f2SplitViewController(const std::shared_ptr<View>& view) {
    for (auto at = view; at; at = at->superview()) {
        // The next responder of a controller's root view is the controller. The walk starts at the
        // given view itself, and isViewLoaded is tested before view() so that the search loads
        // nothing.
        auto split = std::dynamic_pointer_cast<F2SplitViewController>(at->nextResponder());
        if (split && split->isViewLoaded() && split->view() == at) return split;
    }
    return nullptr;
}

// --- Children.

void F2SplitViewController::placeChildView(const std::shared_ptr<ViewController>& child,
                                           const std::shared_ptr<View>& container, double top) {
    const auto childView = child->view();
    const Rect bounds = container->bounds();
    childView->setFrame({0, top, bounds.width(), bounds.height()});
    childView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    container->addSubview(childView);
}

// Replaces the master in the order containment needs: the old child is told it is leaving, its
// view is taken out, and then it is removed from its parent. The new child is added, placed and
// then told it has arrived. Null just removes the old one, and setting the same controller again
// does nothing.
void F2SplitViewController::setMasterViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == m_masterViewController) return;
    if (m_masterViewController) {
        m_masterViewController->willMoveToParentViewController(nullptr);
        if (isViewLoaded() && m_masterViewController->isViewLoaded()) m_masterViewController->view()->removeFromSuperview();
        m_masterViewController->removeFromParentViewController();
    }
    m_masterViewController = controller;
    if (!controller) return;
    addChildViewController(controller);
    // Before the view loads there is no container yet; viewDidLoad places the child then.
    if (isViewLoaded()) placeChildView(controller, m_masterContainer, 0);
    controller->didMoveToParentViewController(self());
}

void F2SplitViewController::setDetailViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == m_detailViewController) return;
    if (m_detailViewController) {
        m_detailViewController->willMoveToParentViewController(nullptr);
        if (isViewLoaded() && m_detailViewController->isViewLoaded()) m_detailViewController->view()->removeFromSuperview();
        m_detailViewController->removeFromParentViewController();
    }
    m_detailViewController = controller;
    if (!controller) return;
    addChildViewController(controller);
    if (isViewLoaded()) {
        placeChildView(controller, m_detailContainer, F2DeviceSystemMajorVersion() >= 7 ? 20 : 0);
        // Whether the detail takes touches is set on the child's own view, so a new child needs a
        // fresh pass to match the present reveal state.
        positionForLayout(currentLayout(), false);
    }
    controller->didMoveToParentViewController(self());
}

std::shared_ptr<F2NavigationController> F2SplitViewController::detailNavigationController() const {
    // Null when there is no detail or it is another kind of controller.
    return std::dynamic_pointer_cast<F2NavigationController>(m_detailViewController);
}

// --- Layouts.

int F2SplitViewController::layoutForOrientation(platform::ui::InterfaceOrientation orientation) const {
    return platform::ui::isPortrait(orientation) ? m_portraitLayout : m_landscapeLayout;
}

int F2SplitViewController::currentLayout() const { return layoutForOrientation(interfaceOrientation()); }

bool F2SplitViewController::userAdjustsCurrentLayout() const {
    return platform::ui::isPortrait(interfaceOrientation()) ? m_userAdjustsPortraitLayout : m_userAdjustsLandscapeLayout;
}

// Stores the layout for the present orientation and leaves the other one's choice alone.
void F2SplitViewController::setCurrentLayout(int layout, bool animated) {
    if (platform::ui::isPortrait(interfaceOrientation())) {
        m_portraitLayout = layout;
    } else {
        m_landscapeLayout = layout;
    }
    positionForLayout(layout, animated);
}

// Derives the whole arrangement from the layout, m_masterHidden, m_masterWidth and m_revealOffset.
// It first resets the gestures and shadow to their resting state, and the branches then switch on
// what they need. Before the view loads it does nothing, and the stored state is applied by
// viewDidLoad.
void F2SplitViewController::positionForLayout(int layout, bool animated) {
    if (!isViewLoaded()) return;
    const Rect viewBounds = view()->bounds();
    m_leftGesture->setEnabled(false);
    m_rightGesture->setEnabled(true);
    m_tapGesture->setEnabled(false);
    m_masterShadow->setAlpha(0);
    bool detailInteractive = true;
    // Hiding the master wins over a pinned layout: the detail takes the full width and the master
    // is parked just beyond the left edge.
    if (m_masterHidden || layout == F2SplitViewLayoutReveal) {
        m_detailContainer->setFrame(viewBounds);
        splitSetWidth(*m_masterContainer, m_masterWidth);
        if (m_masterHidden) {
            splitSetRight(*m_masterContainer, 0);
        } else {
            const double reveal = m_revealOffset;
            // An exact comparison is enough here, because revealMasterAnimated copies
            // m_masterWidth itself into the offset.
            const bool fully = reveal == m_masterWidth;
            // With the master fully out, a tap or left swipe on the detail conceals it. The
            // detail's own view stops taking touches meanwhile, so they reach the container's
            // recognizers instead of the content.
            m_tapGesture->setEnabled(fully);
            m_leftGesture->setEnabled(fully);
            m_masterShadow->setAlpha(reveal > 0 ? 1 : 0);
            // With a width of 320, an offset of 100 puts the master at x = -220 and an offset of
            // 320 puts it at x = 0.
            splitSetRight(*m_masterContainer, reveal);
            detailInteractive = !fully;
        }
    } else {
        // In a 1024-wide view with a 320-wide master, the detail starts at 320 and is 704 wide.
        m_detailContainer->setFrame(
            {m_masterWidth, 0, viewBounds.width() - m_masterWidth, m_detailContainer->frame().height()});
        m_masterContainer->setFrame({0, 0, m_masterWidth, m_masterContainer->frame().height()});
    }
    if (m_detailViewController) m_detailViewController->view()->setUserInteractionEnabled(detailInteractive);
    m_dividerView->setAlpha(layout == F2SplitViewLayoutPinned ? 1 : 0);
    // The divider lives inside the master container, so its place is the container's width. The
    // shadow is a sibling of the container, so it uses the container's right edge in the root
    // view. Both need the master's frame to be final.
    splitSetRight(*m_dividerView, m_masterContainer->frame().width());
    splitSetLeft(*m_masterShadow, m_masterContainer->frame().maxX());
    // Called after the frames are set, so the delegate can read the new geometry.
    if (auto owner = delegate()) owner->splitViewControllerWillLayout(*this, layout, animated);
}

// --- The master.

void F2SplitViewController::setMasterWidth(double width) {
    m_masterWidth = width;
    positionForLayout(currentLayout(), false);
}

void F2SplitViewController::setRevealOffset(double offset) {
    if (currentLayout() != F2SplitViewLayoutReveal || m_masterHidden) return;
    const double limit = m_masterContainer ? m_masterContainer->frame().width() : m_masterWidth;
    // The master cannot be pulled further out than its own width: 400 with a 320-wide master
    // becomes 320.
    m_revealOffset = std::min(offset, limit);
    positionForLayout(currentLayout(), false);
}

// Stores the choice without laying anything out, so it shows at the next positionForLayout.
// Clearing the offset means that a master unhidden later in the reveal layout starts concealed.
void F2SplitViewController::setMasterHidden(bool hidden) {
    m_masterHidden = hidden;
    if (hidden) m_revealOffset = 0;
}

bool F2SplitViewController::masterViewControllerIsVisible() const {
    if (m_masterHidden) return false;
    // In the reveal layout a partly drawn-out master counts as visible too.
    return currentLayout() == F2SplitViewLayoutPinned || m_revealOffset > 0;
}

void F2SplitViewController::revealMasterAnimated(bool animated) {
    if (currentLayout() != F2SplitViewLayoutReveal || m_masterHidden) return;
    // Ends text editing in the detail before the master covers it and the detail stops taking
    // touches. A view that is not loaded is left unloaded.
    if (m_detailViewController && m_detailViewController->isViewLoaded()) m_detailViewController->view()->endEditing(true);
    std::weak_ptr<F2SplitViewController> weak = self();
    auto step = [weak, animated] {
        auto split = weak.lock();
        if (!split) return;
        split->m_revealOffset = split->m_masterWidth;
        split->positionForLayout(F2SplitViewLayoutReveal, animated);
    };
    if (animated) {
        // The step changes frames inside the animation block, which is what makes them move;
        // without animation the same step runs directly.
        View::animate(kRevealDuration, 0, kSplitRevealOptions, step);
    } else {
        step();
    }
}

void F2SplitViewController::concealMasterAnimated(bool animated) {
    if (currentLayout() != F2SplitViewLayoutReveal || m_masterHidden) return;
    std::weak_ptr<F2SplitViewController> weak = self();
    auto step = [weak, animated] {
        auto split = weak.lock();
        if (!split) return;
        // Read before the offset is cleared. The delegate is told of an animated change just when
        // the master was out by more than the threshold.
        const bool wasOut = split->m_revealOffset > kConcealAnimationThreshold;
        split->m_revealOffset = 0;
        split->positionForLayout(split->currentLayout(), animated && wasOut);
    };
    if (animated) {
        View::animate(kRevealDuration, 0, kSplitRevealOptions, step);
    } else {
        step();
    }
}

// The argument is ignored and the change is animated in either case. Going from pinned to reveal
// clears the offset first, so the master slides away instead of stopping at an old offset.
void F2SplitViewController::togglePinnedLayoutAnimated(bool) {
    int target = F2SplitViewLayoutPinned;
    if (currentLayout() == F2SplitViewLayoutPinned) {
        target = F2SplitViewLayoutReveal;
        m_revealOffset = 0;
    }
    std::weak_ptr<F2SplitViewController> weak = self();
    View::animate(
        kRevealDuration, 0, kSplitRevealOptions,
        [weak, target] {
            // Passes false because the surrounding block already animates the frames; the delegate
            // therefore sees this as an unanimated layout.
            if (auto split = weak.lock()) split->setCurrentLayout(target, false);
        },
        [](bool) {});
}

bool F2SplitViewController::detailStackItemIsModal() const {
    const auto stack = std::dynamic_pointer_cast<F2AppStackControllerSplit>(parentViewController());
    // False when the parent is not the split app stack.
    return stack && stack->detailStackItemIsModal();
}

double F2SplitViewController::pinnedDetailOffset() const {
    return m_detailContainer ? m_detailContainer->frame().x() : 0;
}

void F2SplitViewController::setPinnedDetailOffset(double offset) {
    if (currentLayout() != F2SplitViewLayoutPinned || !isViewLoaded()) return;
    // Snapping comes before clamping, so that rounding cannot carry the offset past the master's
    // width. That width must not be negative, since std::clamp needs its low bound to be no
    // greater than its high one.
    const double x = std::clamp(splitSnapToPixels(offset), 0.0, m_masterWidth);
    const Rect viewBounds = view()->bounds();
    // The master's right edge follows the detail's left edge. At scale 2 with a 320-wide master
    // and a 1024-wide view, 100.3 becomes 100.5: the detail is 923.5 wide and the master starts at
    // -219.5. The next positionForLayout replaces these frames.
    m_detailContainer->setFrame({x, 0, viewBounds.width() - x, viewBounds.height()});
    m_masterContainer->setFrame({x - m_masterWidth, 0, m_masterWidth, viewBounds.height()});
    m_dividerView->setAlpha(1);
}

// --- Gestures.

void F2SplitViewController::didTap() { concealMasterAnimated(true); }

void F2SplitViewController::didSwipe(platform::ui::GestureRecognizer& recognizer) {
    auto* swipe = dynamic_cast<platform::ui::SwipeGestureRecognizer*>(&recognizer);
    if (!swipe) return;
    if (swipe->direction() == platform::ui::SwipeDirection::Right) {
        // With the master already showing in the reveal layout, a further right swipe goes back in
        // the app stack. Otherwise it asks for a reveal, which does nothing when pinned or hidden.
        if (masterViewControllerIsVisible() && currentLayout() == F2SplitViewLayoutReveal) {
            if (auto stack = F2ViewControllerAppStack::appStack(self())) stack->popViewControllerAnimated(true, 0);
        } else {
            revealMasterAnimated(true);
        }
    } else if (swipe->direction() == platform::ui::SwipeDirection::Left) {
        concealMasterAnimated(true);
    }
}

// --- The platform's.

double F2SplitViewController::dividerWidth() {
    if (F2DeviceSystemMajorVersion() < 7) return 1;
    // Half a point rounded to whole pixels: 0.5 at scale 2, but 1 at scale 1, because halves round
    // up and the line does not vanish.
    return splitSnapToPixels(0.5);
}

void F2SplitViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto root = view();
    if (const auto theme = KXTheme::theme()) root->setBackgroundColor(theme->generalBackgroundColor());
    root->setClipsToBounds(true);
    const Rect bounds = root->bounds();

    m_masterContainer = View::create({0, 0, m_masterWidth, bounds.height()});
    m_masterContainer->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);
    m_masterContainer->setClipsToBounds(true);

    const auto bundle = R2Ezo::bundle();
    m_masterShadow = platform::ui::ImageView::create(bundle ? bundle->imageNamed(kShadowImageName) : nullptr);
    // Keeps the width that the image gave the view and stretches just the height.
    Rect shadowFrame = m_masterShadow->frame();
    shadowFrame.origin.y = 0;
    shadowFrame.size.height = bounds.height();
    m_masterShadow->setFrame(shadowFrame);
    m_masterShadow->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);

    m_detailContainer = View::create(bounds);
    m_detailContainer->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_detailContainer->setClipsToBounds(true);

    m_dividerView = View::create({0, 0, dividerWidth(), bounds.height()});
    m_dividerView->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    m_dividerView->setBackgroundColor(platform::ui::Color::black());

    if (m_masterViewController) placeChildView(m_masterViewController, m_masterContainer, 0);
    if (m_detailViewController) placeChildView(m_detailViewController, m_detailContainer, 0);

    // The controller owns the recognizers, so their handlers hold it weakly to avoid a cycle.
    std::weak_ptr<F2SplitViewController> weak = self();
    auto swiped = [weak](platform::ui::GestureRecognizer& recognizer) {
        if (auto split = weak.lock()) split->didSwipe(recognizer);
    };
    m_leftGesture = platform::ui::SwipeGestureRecognizer::create(swiped);
    m_leftGesture->setDirection(platform::ui::SwipeDirection::Left);
    m_rightGesture = F2SwipeGestureRecognizer::create(swiped);
    m_rightGesture->setDirection(platform::ui::SwipeDirection::Right);
    m_rightGesture->setHost(std::static_pointer_cast<F2SwipeGestureRecognizerHost>(self()));
    m_tapGesture = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto split = weak.lock()) split->didTap();
    });
    // The recognizers sit on the detail container, so touches on the master do not set them off.
    m_detailContainer->addGestureRecognizer(m_leftGesture);
    m_detailContainer->addGestureRecognizer(m_rightGesture);
    m_detailContainer->addGestureRecognizer(m_tapGesture);

    // The order sets the depth: the master lies over its shadow, and both lie over the detail they
    // slide across.
    root->addSubview(m_detailContainer);
    root->addSubview(m_masterShadow);
    root->addSubview(m_masterContainer);
    m_masterContainer->addSubview(m_dividerView);
    // Has to come last, as it uses the containers, shadow, divider and recognizers made above.
    positionForLayout(currentLayout(), false);
}

// Lets go of the containers and recognizers but keeps the child controllers, so the next
// viewDidLoad can place them in new containers.
void F2SplitViewController::viewDidUnload() {
    ViewController::viewDidUnload();
    m_masterContainer.reset();
    m_detailContainer.reset();
    m_leftGesture.reset();
    m_rightGesture.reset();
    m_tapGesture.reset();
}

void F2SplitViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    platform::ui::Transaction::begin();
    // Turns off implicit layer animations, so the views are in place at once and do not drift as
    // the screen appears. The setting lasts until the matching commit.
    platform::ui::Transaction::setDisableActions(true);
    positionForLayout(currentLayout(), false);
    platform::ui::Transaction::commit();
}

void F2SplitViewController::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                       double duration) {
    ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // A revealed master is concealed by the turn, and the layout is then chosen for the
    // orientation being turned to.
    m_revealOffset = 0;
    positionForLayout(layoutForOrientation(orientation), duration > 0);
}
