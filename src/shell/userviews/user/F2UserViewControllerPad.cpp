/*
 * Lays out the pad's user screen and moves it between apps and the launcher menu. viewDidLoad
 * places the bars and picks the first app; later switches go through setCurrentAppStack, which
 * swaps the two stacks' views and closes the menu. Transitions end in completions, and until then
 * m_animatingToApp, m_menuTransitionShow and m_menuTransitionHide mark them as running;
 * displayMasterAppStackItem reads two of these to time the toolbar change. While the menu is up
 * its own stack item takes the place of the app's, and dismissMenuAnimated has the current stack
 * present its items again.
 */
#include "src/shell/userviews/user/F2UserViewControllerPad.h"

#include <functional>

#include "platform/dispatch/Queue.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarSplitView.h"
#include "src/shell/userviews/user/F2UserSwipeGestureRecognizer.h"
#include "src/shell/userviews/user/F2UserViewControllerAnimations.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/Toast/F2ToastPresenterProtocol.h"

using platform::ui::AutoresizingMask;
using platform::ui::GestureState;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

constexpr auto padFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

// The split view controller an item's screen sits in, when its layout is the reveal layout.
std::shared_ptr<F2SplitViewController> padRevealSplit(const std::shared_ptr<F2AppStackItem>& item) {
    // Null comes back when there is no item, no screen, no split around the screen or another
    // layout, so callers need a single check.
    const auto screen = item ? item->viewController() : nullptr;
    const auto split = screen ? F2SplitViewController::f2SplitViewController(screen) : nullptr;
    return split && split->currentLayout() == F2SplitViewLayoutReveal ? split : nullptr;
}

// A menu transition: animated through the view animations, or at once (completion included) so
// that a transition without animation leaves nothing pending.
}  // namespace

F2UserViewControllerPad::F2UserViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : F2UserViewController(userContext) {}

void F2UserViewControllerPad::viewDidLoad() {
    F2UserViewController::viewDidLoad();
    const auto root = view();
    const auto bounds = root->bounds();
    auto toolbarFrame = m_toolbar->frame();
    // In bounds 1024 high with a toolbar 60 high, the toolbar gets y = 964 and the app view below
    // takes 0 to 964. The flexible top margin keeps the bar at the bottom when the height changes.
    toolbarFrame.origin.y = bounds.size.height - toolbarFrame.size.height;
    m_toolbar->setFrame(toolbarFrame);
    m_toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);

    if (const auto context = userContext(); context && context->toastQueue())
        context->toastQueue()->setToastPresenter(std::dynamic_pointer_cast<F2ToastPresenterProtocol>(m_statusBar));

    m_appView->setFrame({0, 0, bounds.size.width, toolbarFrame.origin.y});
    m_appView->setAutoresizingMask(padFlexibleSize);

    // A stack that is already current is kept; choosing again would replace the user's app with
    // the start app.
    if (!m_currentAppStack) chooseFirstApp();
    reportUserInterfaceLaunched();
    performRemoteNotification();
    if (const auto pad = std::dynamic_pointer_cast<F2ToolbarPad>(m_toolbar))
        pad->setStatusBar(std::dynamic_pointer_cast<F2StatusBarPad>(m_statusBar));

    // Weak, because this controller owns the recognizer and a strong capture in its handler would
    // keep both alive for good.
    const std::weak_ptr<F2UserViewController> weak = selfController();
    m_swipeRecognizer = F2UserSwipeGestureRecognizer::create([weak](platform::ui::GestureRecognizer& recognizer) {
        if (const auto me = weak.lock()) static_cast<F2UserViewControllerPad&>(*me).gestureDidChange(recognizer);
    });
    m_contentView->addGestureRecognizer(m_swipeRecognizer);
}

// Starts with the last run app, or Home if there is none. After a crash it avoids the app that was
// running: last run Home gives News, any other app gives Home, and if News is not in the registry
// Home is used after all.
void F2UserViewControllerPad::chooseFirstApp() {
    const auto context = userContext();
    const auto registry = context ? context->appRegistry() : nullptr;
    auto& crashes = F2AppCrashed::sharedInstance();
    auto app = lastRunApp();
    const auto home = registry ? registry->appWithName(kF2AppNameHome) : nullptr;
    if (!app) {
        app = home;
    } else if (crashes.hadACrash()) {
        if (app->name() == kF2AppNameHome)
            app = registry ? registry->appWithName(kF2AppNameNews) : nullptr;
        else
            app = home;
        if (!app) app = home;
    }
    if (app) {
        setCurrentAppStack(dequeOrCreateAppStack(app), false);
    } else {
        // Neither the chosen app nor Home exists for this user: the menu is the first screen.
        showMenuAnimated(false);
    }
    // Cleared only after the choice above has read it; a record left in place would turn the next
    // choice away from the last run app too.
    crashes.clearLastCrash();
}

void F2UserViewControllerPad::launchAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated) {
    // The old app's messages and time are dealt with before the switch, since presenting the new
    // items can set a new time through displayMasterAppStackItem.
    m_statusBar->setHideMessages(false);
    m_statusBar->setLastUpdateTime(std::nullopt);
    setCurrentAppStack(stack, animated);
}

// Null is ignored, the first stack goes to the base class without a swap, and the stack already
// shown only closes the menu. Otherwise both stacks stay children until the swap's completion
// removes the old one and tells the new one that it has moved in.
void F2UserViewControllerPad::setCurrentAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated) {
    if (!stack) return;
    if (!m_currentAppStack) {
        F2UserViewController::setCurrentAppStack(stack, animated);
        return;
    }
    if (stack == m_currentAppStack) {
        dismissMenuAnimated(animated);
        return;
    }
    const auto self = selfController();
    m_animatingToApp = true;
    const auto old = m_currentAppStack;
    // Has to be set before dismissMenuAnimated below, which presents the items of
    // m_currentAppStack and would otherwise bring back those of the old app.
    m_currentAppStack = stack;
    // A tapped toast opens in the status bar's stack: it has to be the one on screen, or the tap
    // is reported by a stack that is not current (and ignored) or opens in a hidden stack.
    if (m_statusBar) m_statusBar->setAppStack(stack);
    setCurrentMasterStackItem(nullptr, nullptr, false);

    old->willMoveToParentViewController(nullptr);
    addChildViewController(stack);
    if (showingMenu()) {
        m_menuTransitionHide = true;
        m_toolbar->setMenuButtonIsPressed(false, animated);
        m_menuViewController->willMoveToParentViewController(nullptr);
    }
    // Keeps the menu from being opened in the middle of the swap. The completion enables it again,
    // which works because animateSwapFrom also calls it when nothing is animated.
    m_toolbar->setMenuEnabled(false);
    const auto stackView = stack->view();
    stackView->setFrame(m_appView->bounds());
    stackView->setAutoresizingMask(padFlexibleSize);
    // The new view goes under the old one, so the outgoing app falls away in front of it. An old
    // view that is not in the app view gives no place to insert below, so the new one is simply
    // added.
    if (old->isViewLoaded() && old->view()->superview() == m_appView)
        m_appView->insertSubviewBelow(stackView, old->view().get());
    else
        m_appView->addSubview(stackView);
    setLastRunApp(stack->app());
    dismissMenuAnimated(true);

    const std::weak_ptr<F2UserViewController> weak = self;
    F2UserViewControllerAnimations::animateSwapFrom(old, stack, animated, [weak, old, stack](bool) {
        const auto me = weak.lock();
        if (!me) return;
        auto& pad = static_cast<F2UserViewControllerPad&>(*me);
        old->removeFromParentViewController();
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        stack->didMoveToParentViewController(me);
        pad.m_animatingToApp = false;
        // The menu's own dismissal may end before or after the swap. Both completions check the
        // parent first, so whichever comes second finds the menu gone and does not remove it
        // twice.
        if (pad.m_menuViewController && pad.m_menuViewController->parentViewController() == me) {
            if (pad.m_menuViewController->isViewLoaded()) pad.m_menuViewController->view()->removeFromSuperview();
            pad.m_menuViewController->removeFromParentViewController();
            pad.m_menuTransitionHide = false;
        }
        if (pad.m_toolbar) pad.m_toolbar->setMenuEnabled(true);
    });
}

void F2UserViewControllerPad::toolbarPressedHomeButton(F2Toolbar&) {
    const auto context = userContext();
    const auto home = context && context->appRegistry() ? context->appRegistry()->appWithName(kF2AppNameHome) : nullptr;
    // With Home already current this only closes an open menu, by the same-stack case of
    // setCurrentAppStack.
    if (home) setCurrentAppStack(dequeOrCreateAppStack(home), true);
}

void F2UserViewControllerPad::launchViewWantsToDismiss() { dismissMenuAnimated(true); }

// Keeps assistive technologies out of the app while the menu covers it. The menu's view is put in
// m_contentView, not in m_appView, so it stays reachable.
void F2UserViewControllerPad::setAppContentsHiddenFromAccessibility(bool hidden) {
    if (m_appView) m_appView->setAccessibilityElementsHidden(hidden);
}

// Works as a toggle: a request while the menu is showing closes it. The base call runs in both
// cases.
void F2UserViewControllerPad::showMenuAnimated(bool animated) {
    F2UserViewController::showMenuAnimated(animated);
    if (!m_menuViewController) return;
    if (showingMenu()) {
        dismissMenuAnimated(animated);
        return;
    }
    m_menuTransitionShow = true;
    if (const auto split = padRevealSplit(m_currentMasterStackItem)) split->concealMasterAnimated(true);
    m_statusBar->setHideMessages(true);
    m_toolbar->setMenuButtonIsPressed(true, animated);

    const auto self = selfController();
    addChildViewController(m_menuViewController);
    const auto bounds = view()->bounds();
    const auto menuView = m_menuViewController->view();
    menuView->setFrame({0, 0, bounds.size.width, bounds.size.height - m_toolbar->frame().size.height});
    menuView->setAutoresizingMask(padFlexibleSize);
    const auto launcher = std::dynamic_pointer_cast<F2LaunchViewControllerPad>(m_menuViewController);
    if (launcher) launcher->setActiveApp(m_currentAppStack ? m_currentAppStack->app() : nullptr);
    // Below the toolbar in order and ending at its top edge, so the menu button stays visible and
    // can close the menu again.
    m_contentView->insertSubviewBelow(menuView, m_toolbar.get());
    setAppContentsHiddenFromAccessibility(true);

    const std::weak_ptr<F2UserViewController> weak = self;
    runTransition(animated, kMenuDuration,
        [launcher] {
            if (launcher) launcher->showContentsWithAutocomplete(true);
        },
        [weak](bool) {
            const auto me = weak.lock();
            if (!me) return;
            auto& pad = static_cast<F2UserViewControllerPad&>(*me);
            pad.m_menuViewController->didMoveToParentViewController(me);
            pad.m_menuTransitionShow = false;
        });
    // The menu's item is passed as the detail, without a master, so the toolbar shows the menu's
    // buttons instead of the app's.
    setCurrentMasterStackItem(nullptr, m_menuViewController->stackItem(), true);
}

// Also called by setCurrentAppStack when no menu is open; the parent check in the completion then
// leaves the menu controller alone.
void F2UserViewControllerPad::dismissMenuAnimated(bool animated) {
    F2UserViewController::dismissMenuAnimated(animated);
    // Without an app behind it the menu stays: there would be nothing left to show.
    if (!m_menuViewController || !m_currentAppStack) return;
    m_statusBar->setHideMessages(false);
    m_menuTransitionHide = true;
    m_toolbar->setMenuButtonIsPressed(false, animated);
    m_menuViewController->willMoveToParentViewController(nullptr);

    const auto launcher = std::dynamic_pointer_cast<F2LaunchViewControllerPad>(m_menuViewController);
    const std::weak_ptr<F2UserViewController> weak = selfController();
    runTransition(animated, kMenuDuration,
        [launcher] {
            if (launcher) launcher->hideContents();
        },
        [weak](bool) {
            const auto me = weak.lock();
            if (!me) return;
            auto& pad = static_cast<F2UserViewControllerPad&>(*me);
            if (pad.m_menuViewController->parentViewController() == me) {
                if (pad.m_menuViewController->isViewLoaded()) pad.m_menuViewController->view()->removeFromSuperview();
                pad.m_menuViewController->removeFromParentViewController();
            }
            pad.m_menuTransitionHide = false;
        });
    if (const auto pad = std::dynamic_pointer_cast<F2ToolbarPad>(m_toolbar))
        pad->setMasterItems(toolbarItemsForStackItem(m_currentMasterStackItem, m_currentDetailStackItem),
                            toolbarItemsForStackItem(m_currentDetailStackItem, m_currentMasterStackItem), kMenuDuration);
    // Puts the app's items back in place of the menu's. In an animated dismissal
    // m_menuTransitionHide is still set here, so the toolbar change is animated as well; without
    // animation the completion has already cleared it.
    m_currentAppStack->presentStackItems();
    setAppContentsHiddenFromAccessibility(false);
}

void F2UserViewControllerPad::displayMasterAppStackItem(const std::shared_ptr<F2AppStackItem>& masterItem,
                                                        const std::shared_ptr<F2AppStackItem>& detail, bool animated) {
    auto master = masterItem;
    // A modal detail has the toolbar to itself, so the master's items, its layout and its
    // displayed copy are all left out.
    if (detail && detail->isModal()) master = nullptr;
    if (master) master->setToolbar(m_toolbar);
    if (detail) detail->setToolbar(m_toolbar);
    const auto masterItems = toolbarItemsForStackItem(master, detail);
    const auto detailItems = toolbarItemsForStackItem(detail, master);
    // The later checks win: an unanimated call gives 0, the same call while the menu closes gives
    // kItemsDuration, and during an app swap it is kSwapItemsDuration whatever the other two say.
    double duration = animated ? kItemsDuration : 0;
    if (m_menuTransitionHide) duration = kItemsDuration;
    if (m_animatingToApp) duration = kSwapItemsDuration;
    if (const auto pad = std::dynamic_pointer_cast<F2ToolbarPad>(m_toolbar)) {
        const auto& layoutItem = master ? master : detail;
        const auto screen = layoutItem ? layoutItem->viewController() : nullptr;
        const auto split = screen ? F2SplitViewController::f2SplitViewController(screen) : nullptr;
        pad->layoutForSplitView(std::dynamic_pointer_cast<F2ToolbarSplitView>(split), animated);
        pad->setMasterItems(masterItems, detailItems, duration);
    }
    if (m_statusBar) {
        m_statusBar->setLastUpdateTime(detail ? detail->timestamp() : std::nullopt);
        m_statusBar->showLastUpdateTime(detail && !detail->hidesTimestamp(), false);
    }
    // Copies of what the toolbar now shows. The displayed master can be null while
    // m_currentMasterStackItem is set, namely under a modal detail.
    m_displayedDetailStackItem = detail ? detail->copy() : nullptr;
    m_displayedMasterStackItem = master ? master->copy() : nullptr;
}

// Fits the app view's height to the toolbar. Growing, say from 964 to 1024, happens at once; an
// animated shrink back to 964 waits kBarsDuration and then calls this method again without
// animation, so the app does not uncover the space early. The toast area flag is ignored here,
// hence the plain false in the second call.
void F2UserViewControllerPad::setToolbarHidden(bool toolbarHidden, bool menuButtonHidden, bool statusBarHidden, bool,
                                               bool animated) {
    if (!isViewLoaded() || !m_appView) return;
    double h = view()->bounds().size.height;
    if (!toolbarHidden) h -= m_toolbar->frame().size.height;
    if (!animated || h > m_appView->frame().size.height) {
        F2Utils::setHeight(m_appView.get(), h);
    } else {
        const std::weak_ptr<F2UserViewController> weak = selfController();
        platform::dispatch::Queue::main()->after(kBarsDuration, [weak, toolbarHidden, menuButtonHidden, statusBarHidden] {
            if (const auto me = weak.lock())
                static_cast<F2UserViewControllerPad&>(*me).setToolbarHidden(toolbarHidden, menuButtonHidden,
                                                                            statusBarHidden, false, false);
        });
    }
    const auto bars = [this, menuButtonHidden, statusBarHidden] {
        m_statusBar->setHidden(statusBarHidden);
        m_toolbar->setHidesMenuButton(menuButtonHidden);
    };
    if (animated)
        View::animate(kBarsDuration, 0, ViewAnimationOptions::CurveEaseInOut, bars);
    else
        bars();
}

// Lets a drag pull out the master pane of a reveal layout. The pane follows the finger's x in the
// root view, not the distance moved, and the master item is preferred over the detail when looking
// for the split.
void F2UserViewControllerPad::gestureDidChange(platform::ui::GestureRecognizer& recognizer) {
    const auto item = m_currentMasterStackItem ? m_currentMasterStackItem : m_currentDetailStackItem;
    const double x = recognizer.locationIn(view().get()).x;
    const auto split = padRevealSplit(item);
    // A fully open pane takes no part: this drag only opens, and once the offset equals the master
    // width the remaining events are ignored.
    if (!split || split->revealOffset() == split->masterWidth()) return;
    switch (recognizer.state()) {
        case GestureState::Began:
        case GestureState::Changed:
            split->setRevealOffset(x);
            break;
        case GestureState::Ended:
        case GestureState::Cancelled:
            // A quarter of the width decides: with a master 320 wide, letting go at x = 100 opens
            // it, while x = 80 or less closes it. A cancelled drag is settled the same way, so the
            // pane is not left half open.
            if (x > split->masterWidth() / 4)
                split->revealMasterAnimated(true);
            else
                split->concealMasterAnimated(true);
            break;
        default:
            break;
    }
}
