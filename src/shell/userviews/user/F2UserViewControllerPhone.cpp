/*
 * Lays out the phone's screen at load, picks what it opens with, and moves between a full-screen
 * app and the menu. Opening, dismissing and launching each swap child view controllers by hand,
 * and two transition flags make the menu calls that arrive in the middle of a swap return early.
 * Item changes pass through displayMasterAppStackItem, which calls setToolbarHidden when a
 * visibility flag differs from the one last shown. The toast area, status strip and app view are
 * all positioned from one another, so their frames have to be set in order.
 */
#include "src/shell/userviews/user/F2UserViewControllerPhone.h"

#include <functional>

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NewsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/theme/F2ToastArea/F2ToastArea.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/Toast/F2ToastPresenter.h"

using platform::ui::AutoresizingMask;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

constexpr auto phoneFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;


// A menu transition: animated through the view animations, or at once (completion included) so
// that a transition without animation leaves nothing pending.
}  // namespace

F2UserViewControllerPhone::F2UserViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext)
    : F2UserViewController(userContext) {}

void F2UserViewControllerPhone::viewDidLoad() {
    F2UserViewController::viewDidLoad();
    const auto root = view();
    const auto bounds = root->bounds();

    auto toastFrame = m_contentView->bounds();
    // Rounding down keeps the area on a whole point: a content view 375 wide gives (375 - 320) / 2
    // = 27.5, so x becomes 27.
    toastFrame.origin.x = std::floor((toastFrame.size.width - kToastAreaWidth) / 2);
    toastFrame.size.width = kToastAreaWidth;
    m_toastArea = F2ToastArea::create(toastFrame);
    // Both side margins flex and the width does not, so the area keeps its fixed width and stays
    // centred when the container changes size.
    m_toastArea->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                     AutoresizingMask::FlexibleHeight);

    m_toastPresenter = F2ToastPresenter::create();
    m_toastPresenter->setSegueDelegate(selfController());
    m_toastPresenter->setToastViewContainer(m_toastArea);

    const double toolbarTop = m_toolbar->frame().origin.y;
    toastFrame.origin.y = 0;
    toastFrame.size.height = toolbarTop;
    m_toastArea->setFrame(toastFrame);
    m_contentView->addSubview(m_toastArea);
    m_contentView->bringSubviewToFront(m_toolbar.get());

    m_statusBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    auto statusFrame = m_statusBar->frame();
    statusFrame.origin.x = 0;
    statusFrame.size.width = bounds.size.width;
    // The strip sits directly on the toolbar, and its top then bounds both the toast area and the
    // app view. With a toolbar top of 623 and a strip 20 high, the strip starts at 603 and the
    // other two end there.
    statusFrame.origin.y = toolbarTop - statusFrame.size.height;
    m_statusBar->setFrame(statusFrame);
    m_contentView->addSubview(m_statusBar);
    F2Utils::setHeight(m_toastArea.get(), statusFrame.origin.y);
    // The queue offers its waiting toast the moment it gets a presenter, so the presenter goes on
    // only once its area is in place and sized: a toast queued before this view loaded would
    // otherwise run its whole time with nowhere to show.
    if (const auto context = userContext(); context && context->toastQueue())
        context->toastQueue()->setToastPresenter(m_toastPresenter);

    m_appView->setFrame({0, 0, bounds.size.width, statusFrame.origin.y});

    // A stack that was set before the view loaded is kept; the choice is made just when there is
    // none.
    if (!m_currentAppStack) chooseFirstApp();
    performRemoteNotification();

    // The choice above may already have put the menu up, as it does when there is no news app. The
    // menu is then given the full bounds and placed under the toast area, so toasts still appear
    // over it.
    if (showingMenu()) {
        const auto menuView = m_menuViewController->view();
        menuView->setFrame(bounds);
        menuView->setAutoresizingMask(phoneFlexibleSize);
        m_contentView->insertSubviewBelow(menuView, m_toastArea.get());
    }
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "Initial controller %@", m_currentAppStack);
}

// Tries the last app first, then news, then the bare menu. A recorded crash rules out the last
// app, so a start does not lead straight back into the app that was open at the time. Both
// fallback paths clear the crash record, which lets the next start resume the last app again.
void F2UserViewControllerPhone::chooseFirstApp() {
    const auto context = userContext();
    const auto registry = context ? context->appRegistry() : nullptr;
    auto& crashes = F2AppCrashed::sharedInstance();
    const auto last = lastRunApp();
    if (last && !crashes.hadACrash()) {
        setCurrentAppStack(dequeOrCreateAppStack(last), false);
        reportUserInterfaceLaunched();
        return;
    }
    const auto news = registry ? registry->appWithName(kF2AppNameNews) : nullptr;
    if (!news) {
        // Without the news app there is no stack to start in: the menu is the first screen.
        showMenuAnimated(false);
        reportUserInterfaceLaunched();
        crashes.clearLastCrash();
        return;
    }
    const auto stack = dequeOrCreateAppStack(news);
    setCurrentAppStack(stack, false);
    // The context needs no null test here: news was found through its registry, so it exists.
    const auto provider = context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2NewsInterface>()
                                                      : nullptr;
    if (const auto segue = provider ? provider->myMobileNews() : nullptr) {
        if (stack) stack->performSegue(segue, false);
        // The timer holds the controller weakly, so a user view that goes away within the delay is
        // not kept alive and the block does nothing.
        const std::weak_ptr<F2UserViewController> weak = selfController();
        m_firstMenuPending = true;
        platform::dispatch::Queue::main()->after(kFirstMenuDelay, [weak] {
            const auto me = weak.lock();
            if (!me) return;
            auto& phone = static_cast<F2UserViewControllerPhone&>(*me);
            // Opening the menu, dismissing it or launching an app clears the flag, and the menu
            // then stays away. The launch is reported either way.
            if (phone.m_firstMenuPending) me->showMenuAnimated(true);
            phone.reportUserInterfaceLaunched();
        });
    }
    crashes.clearLastCrash();
}

// Puts an app in place of the menu. The views and controllers are exchanged at once even when
// animated, since the fade is laid over the finished result; no completion is needed and touches
// stay enabled. A null stack changes nothing, not even the pending first menu.
void F2UserViewControllerPhone::launchAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated) {
    if (!stack) return;
    m_firstMenuPending = false;
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK,
               "launchAppStack F2UserViewControllerPhone transition from controller %@ to controller %@",
               m_currentAppStack, m_menuViewController);
    m_statusBar->setHideMessages(false);
    m_toolbar->setMenuButtonIsPressed(false, animated);
    const auto self = selfController();
    if (stack != m_currentAppStack) {
        setCurrentMasterStackItem(nullptr, nullptr, false);
        // The outgoing stack loses its delegate before the new one is connected, so it no longer
        // reports to this controller. Relaunching the current stack skips this block and keeps its
        // connection.
        if (m_currentAppStack) m_currentAppStack->setDelegate(nullptr);
        m_currentAppStack = stack;
        stack->setDelegate(self);
    }
    // Held while the hierarchy changes, so that a menu call triggered by one of the containment
    // callbacks returns at its flag test instead of starting a second swap.
    m_menuTransitionHide = true;
    // Containment calls have a fixed order: a child is told it will leave before its view is
    // removed, and a new child is told it has arrived after its view is added.
    m_menuViewController->willMoveToParentViewController(nullptr);
    addChildViewController(stack);
    // Remembered as the app that chooseFirstApp tries first at the next start.
    setLastRunApp(stack->app());
    const auto stackView = stack->view();
    stackView->setFrame(m_appView->bounds());
    stackView->setAutoresizingMask(phoneFlexibleSize);
    m_appView->addSubview(stackView);
    stack->didMoveToParentViewController(self);
    // Asking for the view would load it, so a menu that was never shown is not built just to be
    // removed.
    if (m_menuViewController->isViewLoaded()) m_menuViewController->view()->removeFromSuperview();
    m_menuViewController->removeFromParentViewController();
    m_menuTransitionHide = false;
    if (animated) {
        // A layer transition blends the previous picture of the root view into the new one, which
        // is why it can be added after the swap.
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kMenuDuration);
        fade->setTimingFunction(platform::ui::TimingFunction::easeIn());
        view()->layer()->addAnimation(fade, "fade");
    }
}

// Slides the menu up over the app. The app's view and controller stay until the slide ends, so the
// app remains visible behind the moving menu. The base class is called before the guards and
// therefore runs even when no transition follows.
void F2UserViewControllerPhone::showMenuAnimated(bool animated) {
    m_firstMenuPending = false;
    F2UserViewController::showMenuAnimated(animated);
    if (m_menuTransitionShow || m_menuTransitionHide || !m_menuViewController) return;
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK,
               "showMenuAnimated F2UserViewControllerPhone transition from controller %@ to controller %@",
               m_currentAppStack, m_menuViewController);
    const auto menuItem = m_menuViewController->stackItem();
    // The menu counts as showing when its own item is the current master. The null test keeps two
    // missing items from passing as a match.
    if (m_currentMasterStackItem && m_currentMasterStackItem == menuItem) {
        KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "showMenuAnimated already showing menu -- ignoring");
        return;
    }
    const auto self = selfController();
    const auto root = view();
    m_statusBar->setHideMessages(true);
    m_toolbar->setMenuButtonIsPressed(true, animated);
    // Touches are off for the whole slide, and the completion turns them on again; every path that
    // starts the slide has to reach it.
    root->setUserInteractionEnabled(false);

    // The completion works on this copy, so it removes the app the menu covered even if the
    // current stack has changed by then.
    const auto stack = m_currentAppStack;
    if (stack) stack->willMoveToParentViewController(nullptr);
    addChildViewController(m_menuViewController);
    const auto menuView = m_menuViewController->view();
    m_contentView->insertSubviewBelow(menuView, m_toastArea.get());
    const auto bounds = root->bounds();
    menuView->setFrame(bounds);
    menuView->setAutoresizingMask(phoneFlexibleSize);
    // The slide starts just below the bottom edge: in a root view 667 high the top goes from 667
    // to 0.
    F2Utils::setTop(menuView.get(), bounds.size.height);
    menuView->setAlpha(1);

    m_menuTransitionShow = true;
    const std::weak_ptr<F2UserViewController> weak = self;
    runTransition(animated, kMenuDuration, [menuView] { F2Utils::setTop(menuView.get(), 0); },
        [weak, stack](bool) {
            const auto me = weak.lock();
            if (!me) return;
            auto& phone = static_cast<F2UserViewControllerPhone&>(*me);
            phone.m_menuTransitionShow = false;
            if (stack && stack->isViewLoaded()) stack->view()->removeFromSuperview();
            phone.m_menuViewController->didMoveToParentViewController(me);
            if (stack) stack->removeFromParentViewController();
            me->view()->setUserInteractionEnabled(true);
        });
    // Set as soon as the slide starts, not when it ends, so the test for an already showing menu
    // holds from here on.
    setCurrentMasterStackItem(menuItem);
}

// The reverse of the slide up: the app goes back into the app view first, and the descending menu
// then uncovers it. The menu's view and controller are removed at the end.
void F2UserViewControllerPhone::dismissMenuAnimated(bool animated) {
    m_firstMenuPending = false;
    F2UserViewController::dismissMenuAnimated(animated);
    if (m_menuTransitionShow || m_menuTransitionHide) return;
    // Only a menu that is up goes down, and only onto an app: without either nothing moves.
    if (!showingMenu() || !m_currentAppStack) return;
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK,
               "dismissMenuAnimated F2UserViewControllerPhone transition from controller %@ to controller %@",
               m_menuViewController, m_currentAppStack);
    const auto self = selfController();
    const auto root = view();
    m_statusBar->setHideMessages(false);
    m_toolbar->setMenuButtonIsPressed(false, animated);
    root->setUserInteractionEnabled(false);

    const auto stack = m_currentAppStack;
    const auto menuView = m_menuViewController->view();
    m_menuViewController->willMoveToParentViewController(nullptr);
    addChildViewController(stack);
    F2Utils::setTop(menuView.get(), 0);
    // Raised before the app's view is added, so a menu call made while it appears finds the
    // transition under way.
    m_menuTransitionHide = true;
    const auto stackView = stack->view();
    stackView->setFrame(m_appView->bounds());
    stackView->setAutoresizingMask(phoneFlexibleSize);
    m_appView->addSubview(stackView);

    const double height = root->bounds().size.height;
    const std::weak_ptr<F2UserViewController> weak = self;
    runTransition(animated, kMenuDuration,
        [menuView, height] { F2Utils::setTop(menuView.get(), height); },
        [weak, stack, menuView](bool) {
            const auto me = weak.lock();
            if (!me) return;
            auto& phone = static_cast<F2UserViewControllerPhone&>(*me);
            phone.m_menuTransitionHide = false;
            stack->didMoveToParentViewController(me);
            menuView->removeFromSuperview();
            phone.m_menuViewController->removeFromParentViewController();
            me->view()->setUserInteractionEnabled(true);
        });
}

// Brings the bars in line with a new master item. A missing item counts as hiding nothing, so
// going from no item to one that hides only the toolbar changes one flag and moves the bars, while
// two items with equal flags leave them where they are.
void F2UserViewControllerPhone::displayMasterAppStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                                          const std::shared_ptr<F2AppStackItem>& detail, bool animated) {
    if (m_toolbar) m_toolbar->setItems(toolbarItemsForStackItem(master, detail), animated);
    const bool wasToolbar = m_displayedMasterStackItem && m_displayedMasterStackItem->hidesToolbar();
    const bool wasStatus = m_displayedMasterStackItem && m_displayedMasterStackItem->hidesStatusbar();
    const bool wasToast = m_displayedMasterStackItem && m_displayedMasterStackItem->hidesToastArea();
    const bool wasMenu = m_displayedMasterStackItem && m_displayedMasterStackItem->hidesMenuButton();
    const bool isToolbar = master && master->hidesToolbar();
    const bool isStatus = master && master->hidesStatusbar();
    const bool isToast = master && master->hidesToastArea();
    const bool isMenu = master && master->hidesMenuButton();
    if (wasToolbar != isToolbar || wasStatus != isStatus || wasToast != isToast || wasMenu != isMenu)
        setToolbarHidden(isToolbar, isMenu, isStatus, isToast, animated);
    if (m_statusBar) {
        // Without an item there is no time to show, and the label is hidden as well.
        m_statusBar->setLastUpdateTime(master ? master->timestamp() : std::nullopt);
        m_statusBar->showLastUpdateTime(master && !master->hidesTimestamp(), false);
    }
    // A copy is kept rather than the item itself, so the next comparison is against the flags as
    // they were displayed, even if the item is altered meanwhile.
    m_displayedMasterStackItem = master ? master->copy() : nullptr;
}

void F2UserViewControllerPhone::setAppViewHeight(double height) { F2Utils::setHeight(m_appView.get(), height); }

// Works out the height left for the app and places the bars beneath it. In a view 667 high with a
// strip of 20 and a toolbar of 44, the app gets 603 with both shown, 647 with the toolbar hidden
// and 667 with both hidden.
void F2UserViewControllerPhone::setToolbarHidden(bool toolbarHidden, bool menuButtonHidden, bool statusBarHidden,
                                                 bool toastAreaHidden, bool animated) {
    if (!isViewLoaded() || !m_appView) return;
    double h = view()->bounds().size.height;
    if (!statusBarHidden) h -= m_statusBar->frame().size.height;
    if (!toolbarHidden) h -= m_toolbar->frame().size.height;

    // A growing app view takes its new height at once, so the bars uncover content as they leave
    // rather than an empty band.
    if (!animated || h > m_appView->frame().size.height) {
        setAppViewHeight(h);
    } else {
        // The app view shrinks only once the bars have moved over it.
        const auto self = selfController();
        // The delayed call repeats the request without animation. It therefore takes the branch
        // above, measures the bounds afresh and puts the bars in their final places again.
        platform::dispatch::Queue::main()->after(kBarsDuration, [self, toolbarHidden, menuButtonHidden, statusBarHidden,
                                                                 toastAreaHidden] {
            static_cast<F2UserViewControllerPhone&>(*self).setToolbarHidden(toolbarHidden, menuButtonHidden,
                                                                             statusBarHidden, toastAreaHidden, false);
        });
    }
    const auto bars = [this, h, toolbarHidden, menuButtonHidden, statusBarHidden, toastAreaHidden] {
        (void)toolbarHidden;
        // The strip moves first because the toolbar and the toast area are placed from its frame.
        F2Utils::setTop(m_statusBar.get(), h);
        if (statusBarHidden) {
            F2Utils::setTop(m_statusBar.get(), h + kHiddenStatusBarDrop);
            F2Utils::setTop(m_toolbar.get(), m_statusBar->frame().origin.y);
        } else {
            // A hidden toolbar needs no case of its own, as the larger height pushes it out: with
            // 647 for the app and a strip of 20, its top lands at 667, the bottom edge.
            F2Utils::setTop(m_toolbar.get(), m_statusBar->frame().maxY());
        }
        auto toastFrame = m_toastArea->frame();
        toastFrame.origin.y = 0;
        toastFrame.size.height = m_statusBar->frame().origin.y;
        m_toastArea->setFrame(toastFrame);
        m_toastArea->setAlpha(toastAreaHidden ? 0 : 1);
        m_toolbar->setHidesMenuButton(menuButtonHidden);
    };
    if (animated)
        View::animate(kBarsDuration, 0, ViewAnimationOptions::CurveEaseInOut, bars);
    else
        bars();
}

bool F2UserViewControllerPhone::shouldAutorotate() const {
    // The orientation is held while the menu is up; otherwise the base class decides.
    if (showingMenu()) return false;
    return F2UserViewController::shouldAutorotate();
}
