/*
 * Drives one terminal launch from start to clean-up. An appearance of the screen starts it if it
 * is armed and nothing is in progress; off Wi-Fi the user must confirm first. The launch then
 * presents the login, or the password screen when no password is held, and the login hands back a
 * session to present. When the login is cancelled or the session ends, the shared state is cleared
 * and m_isTearingDown is set, so that the next appearance leads to the home app. The flags and the
 * held screen pointers together form the state, so their order relative to each dismissal matters.
 */
#include "src/terminal/ui/App/F2CitrixLaunchController.h"

#include "src/terminal/Session/EngineSessionSharing.h"
#include "src/terminal/Session/KXAIcaFile.h"

#include "platform/dispatch/Queue.h"
#include "platform/network/Reachability.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/Session/EngineSessionSharing.h"
#include "src/terminal/Session/KXAIcaFile.h"
#include "platform/network/HttpCookieStorage.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerOld.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace ui = platform::ui;

std::shared_ptr<F2CitrixLaunchController> F2CitrixLaunchController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2CitrixLaunchController>(userContext);
    if (auto item = controller->stackItem()) item->setHidesMasterView(true);
    return controller;
}

F2CitrixLaunchController::F2CitrixLaunchController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {}

F2CitrixLaunchController::~F2CitrixLaunchController() = default;

void F2CitrixLaunchController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color(0.12, 0.12, 0.12, 1));
    view()->setAccessibilityIdentifier("kxat.screen.TerminalLaunch");
    // The kit's screens (its web login pages) start sessions through this launch.
    std::weak_ptr<F2CitrixLaunchController> weakSelf = sharedAs<F2CitrixLaunchController>();
    platform::remotedesktop::AppLauncher::Hooks hooks;
    // The shared launcher keeps these hooks, so they hold the screen weakly; a strong capture
    // would keep it alive for as long as the hooks are. Once the screen is gone a launch request
    // does nothing.
    hooks.launch = [weakSelf](const std::string& icaFile, bool) {
        if (auto self = weakSelf.lock()) self->launchSession(KXACitrixSession::create(icaFile, true));
    };
    hooks.hasSessionViewController = [weakSelf] {
        auto self = weakSelf.lock();
        // A session that has ended but is still held does not count as a running one.
        return self && self->m_citrixSession && !self->m_citrixSession->hasEnded();
    };
    hooks.twiMode = [](const std::string& icaFile) {
        int flag = 0;
        // If the mode cannot be read from the ICA file, the answer is 0.
        return KXAIcaFile::getTWIMode(icaFile, flag) == KXAIcaFile::kOk ? flag : 0;
    };
    hooks.sessionSharingHandler = [](const std::string& icaFile) { return sessionSharingHandler(icaFile); };
    platform::remotedesktop::AppLauncher::shared().setHooks(std::move(hooks));
}

void F2CitrixLaunchController::launchCitrix() {
    // Only sets flags: the launch waits for the next viewDidAppear. Clearing m_isTearingDown
    // matters as much as arming, because that flag is tested first and would send the user home.
    m_canLaunch = true;
    m_isTearingDown = false;
}

void F2CitrixLaunchController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Tested before anything else, so that the appearance caused by dismissing a finished login or
    // session leads home and does not start another launch. The flag stays set until launchCitrix
    // clears it.
    if (m_isTearingDown) {
        const auto context = userContext();
        if (const auto home = context ? context->appWithName(kF2AppNameHome) : nullptr)
            if (auto segue = home->launchSegue()) context->performSegue(segue, true);
        return;
    }
    // This method also runs when a presented screen goes away, so a launch starts only if it is
    // armed and no session, login or password screen is held.
    if (!m_canLaunch || m_citrixSession || m_citrixAuthController || m_citrixAuthControllerOld || m_passwordViewController) return;
    if (platform::Reachability::forInternet()->status() == platform::Reachability::Status::WiFi) {
        actualLaunchCitrix();
        return;
    }
    const auto text = [](const char* key, const char* comment) { return KXCustomLocalizedStringWithTable(key, {}, comment); };
    m_wifiAlert = ui::AlertView::create(
        text("Kestrolan Terminal", "Kestrolan Terminal title"),
        text("Warning: Kestrolan Terminal requires a fast data connection. Kestrolan recommends that you connect via a WiFi network.",
             "Kestrolan Terminal warning if not WiFi"),
        std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<F2CitrixLaunchController>()), text("Cancel", "Cancel"),
        {text("Continue", "Continue")});
    // The tag lets the delegate method recognise this alert.
    m_wifiAlert->setTag(kWifiAlertTag);
    m_wifiAlert->show();
}

void F2CitrixLaunchController::didDismissWithButtonIndex(ui::AlertView& alert, long buttonIndex) {
    if (alert.tag() != kWifiAlertTag) return;
    m_wifiAlert.reset();
    // Cancel leaves m_canLaunch set, so the next appearance of the screen asks again.
    if (buttonIndex != alert.cancelButtonIndex()) actualLaunchCitrix();
}

void F2CitrixLaunchController::actualLaunchCitrix() {
    // Uses up the arming, so later appearances start nothing until launchCitrix is called again.
    m_canLaunch = false;
    const auto context = userContext();
    const auto transport = context ? context->transport() : nullptr;
    const auto password = transport ? transport->loggedInPassword() : std::nullopt;
    auto self = sharedAs<F2CitrixLaunchController>();
    // A held password goes straight to the login. Without one the password screen comes first, and
    // passwordEntered calls this method again once the password is verified.
    if (password) {
        m_citrixAuthController = F2ReceiverAuthenticationController::create(context, password);
        m_citrixAuthController->setDelegate(std::static_pointer_cast<F2ReceiverAuthenticationControllerDelegate>(self));
        m_citrixAuthControllerOld.reset();
        if (auto item = m_citrixAuthController->stackItem()) item->setHidesNavigationBar(true);
        // The bar stays hidden through login and session; endLaunch shows it again.
        ui::Screen::main().setStatusBarHidden(true);
        m_citrixAuthController->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
        presentViewController(m_citrixAuthController, true);
        return;
    }
    m_passwordViewController = F2PasswordEntryViewController::create(
        std::string("Launch Kestrolan Terminal"), std::string("If you choose to continue you will be logged out of any other terminal session."));
    m_passwordViewController->setDelegate(std::static_pointer_cast<F2PasswordEntryDelegate>(self));
    m_passwordViewController->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    presentViewController(m_passwordViewController, true);
}

void F2CitrixLaunchController::passwordEntered(const std::string& password, CompletionHandler completionHandler) {
    const auto context = userContext();
    const auto transport = context ? context->transport() : nullptr;
    const auto store = transport ? transport->userStore() : nullptr;
    // Only 0 counts as verified. With no store to ask, the result is 3, so the password is not
    // accepted.
    const int result = store ? store->verifyUser(transport->loggedInUsername(), password) : 3;
    if (result == 0) {
        // Must be stored before the delayed call below, since actualLaunchCitrix reads it back and
        // would otherwise ask for the password again.
        transport->setLoggedInPassword(password);
        std::weak_ptr<F2CitrixLaunchController> weakSelf = sharedAs<F2CitrixLaunchController>();
        // The completion handler runs right away, while the launch follows 1.5 seconds later.
        // Until then m_passwordViewController stays set, which blocks a second launch from
        // viewDidAppear even if launchCitrix re-arms it.
        platform::dispatch::Queue::main()->after(kLaunchDelayAfterPassword, [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->m_passwordViewController.reset();
                self->actualLaunchCitrix();
            }
        });
        completionHandler(true, std::nullopt);
    } else if (result == TarvoTransportUserStore::kVerifyWrongPassword) {
        completionHandler(false, std::string("Incorrect password entered"));
    } else {
        completionHandler(false, std::string("Unable to verify password"));
    }
}

void F2CitrixLaunchController::passwordEntryCancelled() {
    // Set before the dismissal, so that the appearance it causes already sees the flag and goes
    // home.
    m_isTearingDown = true;
    if (m_passwordViewController) m_passwordViewController->dismiss(false);
    m_passwordViewController.reset();
}

void F2CitrixLaunchController::launchSession(const std::shared_ptr<KXACitrixSession>& session) {
    auto self = sharedAs<F2CitrixLaunchController>();
    // The session's screen is presented from the completion, once the login's screen is gone,
    // because a controller presents one screen at a time. The captured self and session stay alive
    // until then.
    dismissViewController(false, [self, session] {
        // The delegate is set before the session's screen is shown, so that an end during start-up
        // still reaches sessionDidEnd.
        session->setDelegate(std::static_pointer_cast<KXACitrixSessionDelegate>(self));
        self->m_citrixSession = session;
        ui::Screen::main().setStatusBarHidden(true);
        self->presentViewController(session->viewController(), false);
    });
}

void F2CitrixLaunchController::citrixAuthenticationSwitchToOld() {
    const auto presented = presentedViewController();
    // Swapping screens in the middle of a transition would collide with it, so the switch tries
    // again every 0.5 seconds until the presented screen has settled. The weak pointer ends the
    // retries if this controller goes away.
    if (presented && (presented->isBeingPresented() || presented->isBeingDismissed())) {
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "delay switch");
        std::weak_ptr<F2CitrixLaunchController> weakSelf = sharedAs<F2CitrixLaunchController>();
        platform::dispatch::Queue::main()->after(kSwitchRetryDelay, [weakSelf] {
            if (auto self = weakSelf.lock()) self->citrixAuthenticationSwitchToOld();
        });
        return;
    }
    // Read now, because the completion below releases the controller that holds it. The user then
    // need not enter it again.
    const auto password = m_citrixAuthController ? m_citrixAuthController->password() : std::nullopt;
    auto self = sharedAs<F2CitrixLaunchController>();
    dismissViewController(false, [self, password] {
        auto screen = F2ReceiverAuthenticationControllerOld::create(self->userContext(), password);
        screen->setDelegate(std::static_pointer_cast<F2ReceiverAuthenticationControllerDelegate>(self));
        if (auto item = screen->stackItem()) item->setHidesNavigationBar(true);
        // The old login pointer takes over from the new one in the same step, so one of them is
        // set whenever viewDidAppear checks them.
        self->m_citrixAuthController.reset();
        self->m_citrixAuthControllerOld = screen;
        screen->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
        self->presentViewController(screen, false);
    });
}

void F2CitrixLaunchController::citrixAuthenticationCancelled() {
    // Once a session exists, its end is handled by sessionDidEnd; a late cancel from the login
    // must not tear it down.
    if (m_citrixSession) return;
    // Keeps this controller alive to the end of the method while endLaunch releases the login
    // screens.
    auto keep = sharedAs<F2CitrixLaunchController>();
    endLaunch();
    m_isTearingDown = true;
    dismissViewController(false);
}

// What every end of a launch does: the lock reads acquired after the current work, the screens go,
// and so do the terminal web host's cookies.
void F2CitrixLaunchController::endLaunch() {
    // Held weakly, so the queued lock update is dropped if the controller is gone by then.
    std::weak_ptr<F2CitrixLaunchController> weakSelf = sharedAs<F2CitrixLaunchController>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (const auto context = self->userContext(); context && context->marketDataLockManager())
            context->marketDataLockManager()->setLockStatusToAcquired();
    });
    // Releasing all three also lifts the guard in viewDidAppear, which is why callers set
    // m_isTearingDown as well.
    m_citrixSession.reset();
    m_citrixAuthController.reset();
    m_citrixAuthControllerOld.reset();
    // An empty host names no domain, so the cookie store is left alone.
    if (const auto host = KXATerminalSettings::webHost(); !host.empty()) platform::HttpCookieStorage::shared()->deleteCookiesForDomain(host);
    ui::Screen::main().setStatusBarHidden(false);
}

void F2CitrixLaunchController::sessionDidEnd(KXACitrixSession&, const std::optional<std::string>& errorMessage) {
    // Moved out so that endLaunch does not drop the last reference held here while the session is
    // still calling this method. The member is empty from this point, so the launcher hook reports
    // no session.
    auto session = std::move(m_citrixSession);
    endLaunch();
    if (errorMessage) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "Citrix Receiver Error Occurred: %s", *errorMessage);
        ui::AlertView::create("An error occurred", *errorMessage, {}, "OK")->show();
    }
    m_isTearingDown = true;
    // This screen appears again once the session's screen is gone, and then leaves for home.
    dismissViewController(false, [session] {});
}
