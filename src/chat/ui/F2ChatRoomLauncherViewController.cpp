/*
 * Reacts to the sign-in tracker's state and hands over to the screen that was asked for once the
 * chat is signed in. Creation registers for state changes and for the dismiss notice; the state
 * changes, like loading and appearing, end in checkSignInStatus, which sets the sign-in area, the
 * toolbar and the settings name from the tracker's current state. The stored segue is used up by
 * the first signed-in check that finds it. Separately, the launcher can take another screen's
 * place in the app stack during a sign-out, keeping that screen alive until it is put back or
 * released.
 */
#include "src/chat/ui/F2ChatRoomLauncherViewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/chat/ui/F2ZQSignInController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQSignInView.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"

// Creation takes two steps because start() makes weak references from a shared pointer to this
// object, and none exists yet while the constructor runs.
std::shared_ptr<F2ChatRoomLauncherViewController> F2ChatRoomLauncherViewController::initWithSignInTracker(
    const std::shared_ptr<F2ZQSignInTracker>& tracker, const std::shared_ptr<F2UserContext>& userContext) {
    auto launcher = std::make_shared<F2ChatRoomLauncherViewController>(tracker, userContext);
    launcher->start();
    return launcher;
}

F2ChatRoomLauncherViewController::F2ChatRoomLauncherViewController(const std::shared_ptr<F2ZQSignInTracker>& tracker,
                                                                   const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), signInTracker_(tracker) {
    if (userContext) zqSegueFactory_ = userContext->zqSegueFactory();
    setHidesRefreshButton(true);
    setTitle(platform::Bundle::main().localizedString("ZQ"));
}

void F2ChatRoomLauncherViewController::start() {
    if (auto item = stackItem()) item->setHidesMasterView(true);
    std::weak_ptr<F2ChatRoomLauncherViewController> weak =
        std::static_pointer_cast<F2ChatRoomLauncherViewController>(F2ZQUI::controller(*this));
    if (signInTracker_) {
        stateObservation_ = signInTracker_->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock()) self->checkSignInStatus();
        });
    }
    dismissObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        F2ZQSignInTracker::kDismissNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->dismissZQ();
        });
}

F2ChatRoomLauncherViewController::~F2ChatRoomLauncherViewController() {
    dismissObservation_.reset();
    stateObservation_.reset();
}

void F2ChatRoomLauncherViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    root->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    if (signInTracker_) signInController_ = F2ZQSignInController::create(signInTracker_, root);
    // Without this view, as on the pad, signInView_ stays null, which is why checkSignInStatus
    // tests it. It starts hidden, and the check at the end of this method reveals it if the
    // tracker is signed out.
    if (!F2ZQUI::isPad()) {
        std::weak_ptr<F2ChatRoomLauncherViewController> weak =
            std::static_pointer_cast<F2ChatRoomLauncherViewController>(F2ZQUI::controller(*this));
        signInView_ = F2ZQSignInView::make(root->bounds().size.width, [weak] {
            if (auto self = weak.lock()) self->signIn();
        });
        signInView_->setHidden(true);
        root->addSubview(signInView_);
    }
    checkSignInStatus();
}

void F2ChatRoomLauncherViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    checkSignInStatus();
}

// Reads the state afresh instead of taking it from the notification, so it can be called at any
// time and repeatedly. Signed out shows the sign-in area; signed in performs the waiting segue, or
// changes nothing more if there is none; any other state clears both the settings name and the
// toolbar. Without a tracker nothing is touched.
void F2ChatRoomLauncherViewController::checkSignInStatus() {
    if (!signInTracker_) return;
    const int state = signInTracker_->currentState();
    const auto item = stackItem();
    if (state == F2ZQSignInTracker::SignedOut) {
        setSettingsAppName(kF2AppNameZQ);
        if (item) item->setToolbarItems(F2AppStackItem::BarItems{});
        if (signInView_) signInView_->setHidden(false);
        return;
    }
    if (signInView_) signInView_->setHidden(true);
    if (state == F2ZQSignInTracker::SignedIn) {
        if (!onSignInSegue_) return;
        // Once: the room's screen takes this one's place, after the tracker has finished telling
        // its observers of the change.
        auto segue = std::move(onSignInSegue_);
        std::weak_ptr<platform::ui::ViewController> weak = F2ZQUI::controller(*this);
        // The move above left onSignInSegue_ null, so a second signed-in notice returns early. The
        // block owns the segue but holds the screen weakly, so a screen that is gone by then
        // performs nothing.
        platform::dispatch::Queue::main()->async([weak, segue] {
            const auto self = weak.lock();
            if (auto stack = self ? F2ViewControllerAppStack::appStack(self) : nullptr) stack->performSegue(segue, true);
        });
        return;
    }
    setSettingsAppName({});
    if (item) item->setToolbarItems(F2AppStackItem::BarItems{});
}

void F2ChatRoomLauncherViewController::signIn() {
    if (signInTracker_) signInTracker_->signIn();
}

// The stack is looked up through the given screen, the one being replaced, and not through the
// launcher. Replacing a screen could drop the stack's hold on it, so signoutParentVc_ takes its
// own reference first. A null screen just clears that reference.
void F2ChatRoomLauncherViewController::pushViewControllerForSignout(const std::shared_ptr<F2ViewController>& screen) {
    signoutParentVc_ = screen;
    const auto stack = screen ? F2ViewControllerAppStack::appStack(screen) : nullptr;
    if (stack) stack->setViewController(F2ZQUI::controller(*this), F2AppStackContextDetail, false);
}

// Moving the reference out first makes a second call do nothing. On the pad the held screen is let
// go without being put back; on the phone it replaces the launcher in the detail context without
// animation.
void F2ChatRoomLauncherViewController::popViewControllerForSignout() {
    auto held = std::move(signoutParentVc_);
    if (!held || F2ZQUI::isPad()) return;
    if (auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this))) stack->setViewController(held, F2AppStackContextDetail, false);
}

// The pad leaves through the home app's launch segue and does nothing if that app or its segue is
// missing; elsewhere the stack's menu is shown.
void F2ChatRoomLauncherViewController::dismissZQ() {
    auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this));
    if (!stack) return;
    if (F2ZQUI::isPad()) {
        const auto context = userContext();
        const auto home = context ? context->appWithName(kF2AppNameHome) : nullptr;
        if (auto segue = home ? home->launchSegue() : nullptr) stack->performSegue(segue, true);
        return;
    }
    stack->showMenuAnimated(true);
}

void F2ChatRoomLauncherViewController::dismissLauncherAnimated(bool animated) {
    if (auto navigation = navigationController()) navigation->popViewController(animated);
}
