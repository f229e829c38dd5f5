/*
 * Ties the run levels to the concrete screens, services and widget parsers, so that the levels
 * work only with the functions and interfaces in F2StartupSlots. makeSlots first makes the
 * process-wide installations, then fills a new set of slots whose functions create their objects
 * when called. Small adapter classes join the login screen, the lock screen and the chat tracker
 * to the interfaces that the levels use. On the way up, app_main prepares logging and defaults
 * before it enters the application's main function, while F2StartApplication builds the slots,
 * gives them to a new delegate and launches the application with it.
 */
#include "src/startup/F2StartupComposition.h"

#include <mutex>

#include "platform/app/Application.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageRemoteNotificationObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Widgets/F2NewsWidgetMigrationCommandParser.h"
#include "src/quote/app/Widgets/F2QuoteWidgetMigrationCommandParser.h"
#include "src/markets/ui/Widgets/F2MarketWidgetMigrationCommandParser.h"
#include "src/markets/ui/Widgets/F2MonitorsWidgetMigrationCommandParser.h"
#include "src/people/ui/App/F2PeopleWidgetMigrationCommandParser.h"
#include "src/mail/ui/app/F2MessageWidgetMigrationCommandParser.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/popover/F2PopoverActionSheetPresenter.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"
#include "src/shell/Splash/F2LandingScreenViewController.h"
#include "src/shell/Splash/F2SplashViewController.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2LockScreenSlot.h"
#include "src/startup/screens/F2LockViewController.h"
#include "src/startup/screens/F2LockViewControllerDelegate.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/startup/screens/F2LoginVFobHelpViewController.h"
#include "src/startup/screens/F2LoginViewController.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/info/ui/F2InfoRootViewController.h"
#include "src/info/ui/F2LoginCustSupportViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "platform/ui/NavigationController.h"
#include "src/startup/screens/F2LoginViewControllerDelegate.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Bundle/F2MissingImageLog.h"
#include "src/terminal/ui/KXATerminalModule.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"
#include "src/upload/F2FileUploadService.h"
#include "src/web/ui/Web/Widgets/F2WebWidget.h"

namespace {

// The run level's view of the chat sign-in: the signed-in user's tracker and its status.
class ChatSignIn : public F2ChatSignInSlot {
public:
    // `tracker` must not be null, since the methods use it unchecked; the chatSignIn slot makes
    // this object only when the user has a tracker.
    explicit ChatSignIn(std::shared_ptr<F2ZQSignInTracker> tracker) : tracker_(std::move(tracker)) {}
    int signInStatus() const override { return tracker_->status()->signInStatus(); }
    // This is a static question of the tracker class, so the answer does not come from this user's
    // tracker object.
    bool shouldAutoLogonOnRestart() const override { return F2ZQSignInTracker::shouldAutoLogonOnRestart(); }
    void signIn() override { tracker_->signIn(); }
    void signOutSilent() override { tracker_->signOutSilent(); }
    bool hasForcedSignout() const override { return tracker_->hasForcedSignout(); }

private:
    // Shared ownership keeps the tracker alive for as long as a run level holds this slot.
    std::shared_ptr<F2ZQSignInTracker> tracker_;
};

// The login screen as the run levels drive it: its delegate calls go to the level's actions, the
// level's verdicts to the screen.
class LoginScreen : public F2LoginScreenSlot, public F2LoginViewControllerDelegate {
public:
    explicit LoginScreen(std::shared_ptr<F2LoginViewController> screen) : screen_(std::move(screen)) {}
    // Must be called once a shared_ptr owns the object: shared_from_this does not work inside the
    // constructor, so the screen cannot get its delegate there. Until then the screen's calls do
    // not reach this adapter.
    void attach() {
        screen_->setDelegate(std::dynamic_pointer_cast<F2LoginViewControllerDelegate>(shared_from_this()));
    }
    std::shared_ptr<platform::ui::ViewController> viewController() override { return screen_; }
    // The actions are held weakly, so the screen does not keep its run level's actions alive.
    void setActions(const std::shared_ptr<F2LoginScreenActions>& actions) override { actions_ = actions; }
    void updateUsername(const std::optional<std::string>& username, bool hasSharedSecret) override {
        screen_->updateUsername(username, hasSharedSecret);
    }
    void authenticationSucceeded() override { screen_->authenticationSucceeded(); }
    void authenticationFailed(const F2LoginError& error) override {
        // The level's plain error is packed into the platform error that the screen takes. An
        // error with code 7, message "Denied" and vfobRequired true becomes code 7 in kDomain,
        // with "Denied" as the localized description and true under kVFobRequiredKey.
        screen_->authenticationFailed(platform::Error(
            F2LoginError::kDomain, error.code,
            platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), error.message},
                                         {F2LoginViewController::kVFobRequiredKey, error.vfobRequired}})));
    }
    std::shared_ptr<F2ModalLoadingView> loadingView() override { return screen_->loadingView; }

    void loginWithUsername(const std::string& username, const std::string& password,
                           const std::optional<std::string>& vfob) override {
        // Locking for each call means that a tap arriving after the level's actions have gone does
        // nothing.
        if (auto a = actions_.lock()) a->loginWithUsername(username, password, vfob);
    }
    void logoffAndWipeData() override {
        if (auto a = actions_.lock()) a->logoffAndWipeData();
    }
    void sendDiagnosticsLog() override {
        if (auto a = actions_.lock()) a->sendDiagnosticsLog();
    }

private:
    std::shared_ptr<F2LoginViewController> screen_;
    std::weak_ptr<F2LoginScreenActions> actions_;
};

// The lock screen's counterpart of LoginScreen, with the same two-step set-up and weakly held
// actions. The difference is that unlocking gives its verdict as a return value and not through a
// later call.
class LockScreen : public F2LockScreenSlot, public F2LockViewControllerDelegate {
public:
    explicit LockScreen(std::shared_ptr<F2LockViewController> screen) : screen_(std::move(screen)) {}
    void attach() {
        screen_->setDelegate(std::dynamic_pointer_cast<F2LockViewControllerDelegate>(shared_from_this()));
    }
    std::shared_ptr<platform::ui::ViewController> viewController() override { return screen_; }
    void setActions(const std::shared_ptr<F2LockScreenActions>& actions) override { actions_ = actions; }

    bool unlockWithUsername(const std::string& username, const std::string& password) override {
        auto a = actions_.lock();
        // When the actions have gone the answer is false, so the unlock is refused.
        return a && a->unlockWithUsername(username, password);
    }
    void logoffAndWipeData() override {
        if (auto a = actions_.lock()) a->logoffAndWipeData();
    }
    void passwordGuessLimitReached(const std::string& username) override {
        if (auto a = actions_.lock()) a->passwordGuessLimitReached(username);
    }

private:
    std::shared_ptr<F2LockViewController> screen_;
    std::weak_ptr<F2LockScreenActions> actions_;
};

}  // namespace

namespace F2StartupComposition {

namespace {

// The customer-support screens of the Info app serve the login flow too: the login's
// "Assistance" (automatic columns), the V-Fob help's "I don't have my V-Fob" (one column), and
// the Info screen's re-authentication row, which asks the user's V-Fob check.
void installCustomerSupportScreens() {
    // The login screen is handed in by the caller and not captured, so this process-wide function
    // keeps no screen alive. A login screen outside a navigation controller shows nothing.
    F2LoginViewController::setAssistancePusher([](F2LoginViewController& login) {
        if (auto navigation = login.navigationController()) navigation->pushViewController(F2LoginCustSupportViewController::init(), true);
    });
    F2LoginVFobHelpViewController::setCustomerSupportPusher([](F2LoginVFobHelpViewController& help) {
        if (auto navigation = help.navigationController()) {
            navigation->pushViewController(F2LoginCustSupportViewController::initWithSetColumns(1), true);
        }
    });
    F2InfoRootViewController::setReauthenticator([](F2UserContext& context) {
        // A user context without a V-Fob check makes the request do nothing.
        if (const auto& check = context.vfobAuthCheck()) check->showReauthenticateDialog();
    });
}

}  // namespace

// These installations are static hooks shared by the whole process, so they belong to no
// particular set of slots.
void installProcessWide() {
    static std::once_flag once;
    // Later calls return without installing again, and a call from another thread meanwhile waits
    // until the first has finished.
    std::call_once(once, [] {
        F2PopoverActionSheetPresenter::install();
        F2PasswordEntryViewController::installScreenMaker();
        F2ThemeLayoutClasses::registerAll();
        F2MissingImageLog::install();
        F2AppStackNavigationItem::install();
        installCustomerSupportScreens();
    });
}

// Each call returns a new set with its own module registry; only the process-wide part is shared
// between calls. Nearly everything stored here is a function, so screens and parsers are not made
// until a run level asks for them.
std::shared_ptr<F2StartupSlots> makeSlots() {
    installProcessWide();
    auto slots = std::make_shared<F2StartupSlots>();
    slots->modules = std::make_shared<KXAModuleRegistry>();
    // The shell composition and the module registration work on the same registry, which the slots
    // then own. The hooks returned here travel with it to the run levels.
    slots->contextHooks = installShellComposition(*slots->modules);
    registerAllModules(*slots->modules);
    slots->makeLoginScreen = [](const std::optional<std::string>& username,
                                bool hasSharedSecret) -> std::shared_ptr<F2LoginScreenSlot> {
        // hasSharedSecret counts only together with a username. With no username the screen is
        // made empty and the flag is ignored, even if it is true.
        auto screen = std::make_shared<LoginScreen>(username ? F2LoginViewController::create(*username, hasSharedSecret)
                                                             : F2LoginViewController::create());
        // This has to follow make_shared, because attach calls shared_from_this.
        screen->attach();
        return screen;
    };
    slots->makeLockScreen = [](const std::string& username) -> std::shared_ptr<F2LockScreenSlot> {
        auto screen = std::make_shared<LockScreen>(F2LockViewController::create(username));
        screen->attach();
        return screen;
    };
    slots->makeLandingScreen = [](std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate) {
        // The cast widens the result to the general view controller, so the run level need not
        // know the concrete screen class.
        return std::static_pointer_cast<platform::ui::ViewController>(F2LandingScreenViewController::create(delegate));
    };
    slots->makeSplashScreen = [] {
        return std::static_pointer_cast<platform::ui::ViewController>(F2SplashViewController::create());
    };
    // The manager is looked up when a status is reported, not when the slots are made.
    slots->reportVersionUserStatus = [](int status) { KXAVersionManager::instance()->onUserStatusChanged(status); };
    slots->makeUserViewController = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<platform::ui::ViewController>(
            F2UserViewController::controllerWithUserContext(userContext));
    };
    // The current user's remote-terminal token goes at both log-offs. The news store's step removes every user's news files, as the news model's wipe.
    slots->clearRemoteTerminalToken = &clearCurrentRemoteTerminalToken;
    // This wipe takes no user, because it covers the files of all users.
    slots->wipeNewsStore = [] { F2NewsModel::wipeAllFiles(); };
    // The saved uploads and the files reserved for them ("Documents/FileUpload").
    slots->wipeFileUploads = [] { F2FileUploadService::wipe(); };
    // The parser factories in this group follow one pattern: each call makes a new parser for the
    // given user context and returns it as the common parser type.
    slots->migration.makeQuoteParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2QuoteWidgetMigrationCommandParser>(userContext));
    };
    // Older market and monitor summaries become the market data, market grid and monitor widgets.
    slots->migration.makeMarketParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2MarketWidgetMigrationCommandParser>(userContext));
    };
    slots->migration.makeMonitorsParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2MonitorsWidgetMigrationCommandParser>(userContext));
    };
    // Older mail summaries become message-list widgets; the migrated banner is the inbox.
    slots->migration.makeMessageParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2MessageWidgetMigrationCommandParser>(userContext));
    };
    // The inbox widget's data does not depend on the user context, so the argument is left
    // unnamed.
    slots->migration.widgetDataForInbox = [](F2UserContext&) { return F2MessageWidgets::widgetDataForInbox(); };
    // "MSG2" opens the address book.
    F2MessageSegue::slots().addressBookSegue = [] { return F2ContactSelectionViewController::spdlSegue(); };
    // Older installations' news favourites become saved searches.
    slots->migration.savedSearchFromCommand = [](F2UserContext&, const std::shared_ptr<F2Command>& command, const std::string& title) {
        // The context is not needed here either: the command and the title are enough to build the
        // saved search.
        return F2NewsApp::savedSearchFromCommand(command, title);
    };
    slots->migration.addSavedSearches = &F2NewsApp::addSavedSearches;
    // Older home screens' news entries become news grids; an old news banner heads the list.
    slots->migration.makeNewsParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2NewsWidgetMigrationCommandParser>(userContext));
    };
    // Older economic-releases summaries become the "eco" package's web widget.
    slots->migration.makeWebParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(std::make_shared<F2WebWidgetMigrationCommandParser>(userContext));
    };
    slots->migration.gridHeadlineWidgetDataFromBannerWidgetData = &F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData;
    // Older home screens' speed-dial summaries become the People widget.
    slots->migration.makePeopleParser = [](const std::shared_ptr<F2UserContext>& userContext) {
        return std::static_pointer_cast<F2WidgetMigrationCommandParser>(
            std::make_shared<F2PeopleWidgetMigrationCommandParser>(userContext));
    };
    // The mail push sound asks the user's root screen whether its menu shows.
    slots->setRemoteNotificationUserViewController = [](F2UserContext& context,
                                                        const std::shared_ptr<platform::ui::ViewController>& view) {
        const auto& service = context.messageService();
        // The user may have no message service, and the service may have no observer; either case
        // ends in the early return below.
        const auto observer = service ? service->remoteNotificationObserver() : nullptr;
        // The slot receives a general view controller, but only a user screen can tell whether its
        // menu shows. For another kind of screen the cast gives null and no query is installed.
        const auto user = std::dynamic_pointer_cast<F2UserViewController>(view);
        if (!observer || !user) return;
        // The observer keeps the query, so a strong reference here would hold the user's whole
        // screen for as long as the observer keeps it.
        std::weak_ptr<F2UserViewController> weak = user;
        observer->setMenuShowingQuery([weak] {
            const auto screen = platform::isMainThread() ? weak.lock() : nullptr;  // screens live on the main thread
            // Off the main thread, or once the screen has gone, the answer is false, the same as
            // for a closed menu.
            return screen && screen->showingMenu();
        });
    };
    slots->chatSignIn = [](F2UserContext& context) -> std::shared_ptr<F2ChatSignInSlot> {
        auto tracker = context.zqSignInTracker();
        // Null tells the run level that this user has no chat sign-in to drive. The return type is
        // spelled out so that the adapter is handed over as its interface.
        return tracker ? std::make_shared<ChatSignIn>(std::move(tracker)) : nullptr;
    };
    return slots;
}

}  // namespace F2StartupComposition

void setupDefaultValues() {
    auto& defaults = platform::UserDefaults::standard();
    // Written only when nothing is stored, so a value from an earlier run survives: a stored true
    // stays true, and only a first start gets false.
    if (defaults.object("F2NeoClassiciPad").isNull()) defaults.set("F2NeoClassiciPad", false);
}

// The console logging is set up first, with the configuration name given before the stored
// settings are read, so the steps after it run with logging configured.
void app_prepare() {
    kxConsole_setConfigFileName("config-console-logging");
    KXConsoleConfigObserver::readFromUserDefaults();
    setupDefaultValues();
}

// Preparation must come before the application's main function, because the code started from
// there already logs and may read the defaults. The exit code is the one that F2ApplicationMain
// returns.
int app_main(int argc, char** argv, const std::function<int(int, char**)>& runApplication) {
    app_prepare();
    return F2ApplicationMain(argc, argv, runApplication);
}

// Does not call app_prepare itself, so logging and default values must already be set up by the
// caller's route, as they are through app_main.
std::shared_ptr<F2AppDelegate> F2StartApplication(platform::Value launchOptions) {
    auto delegate = F2AppDelegate::create(F2StartupComposition::makeSlots());
    auto& application = platform::Application::shared();
    // The delegate is set before the launch, so that it is in place to receive the launch options
    // and F2AppDelegate::appDelegate() can find it from the start.
    application.setDelegate(delegate);
    application.launch(std::move(launchOptions));
    return delegate;
}
