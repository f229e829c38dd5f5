// The running application: the user view through its slot, the inactivity lock of a running
// session and the log-off's chat sign-out.
#include "tests/startup/StartupScenario.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/app/F2ZQNotifierChannels.h"
#include "src/chat/ui/F2ZQToastNotification.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2ChatInterface.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "platform/ui/NavigationController.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelMigration.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/PreferenceServices.h"

namespace startup_test {
namespace {

// A chat whose sign-out either completes at once or never does; asked for its status while a
// sign-out is under way and unanswered, it lets a second of the platform clock pass, as a real
// wait would.
class FakeChat : public F2ChatSignInSlot {
public:
    FakeChat(int status, bool autoLogon, bool answersSignOut)
        : status_(status), autoLogon_(autoLogon), answersSignOut_(answersSignOut) {}
    // Signing out takes the chat two seconds when it answers at all; each look while it is on its
    // way lets a second pass.
    int signInStatus() const override {
        if (signOuts > 0 && status_ != 0) {
            platform::Clock::advance(1);
            if (answersSignOut_ && platform::Clock::now().timeIntervalSince(signOutAt) >= kSignOutSeconds) status_ = 0;
        }
        return status_;
    }
    static constexpr double kSignOutSeconds = 2;
    bool shouldAutoLogonOnRestart() const override { return autoLogon_; }
    void signIn() override { ++signIns; }
    void signOutSilent() override {
        ++signOuts;
        signOutAt = platform::Clock::now();
    }
    bool hasForcedSignout() const override { return false; }

    int signIns = 0;
    int signOuts = 0;
    platform::Date signOutAt;

private:
    mutable int status_;
    bool autoLogon_;
    bool answersSignOut_;
};

class ApplicationLevelTest : public StartupScenario {
protected:
    void SetUp() override {
        StartupScenario::SetUp();
        slots_->makeUserViewController = [this](const std::shared_ptr<F2UserContext>&) {
            userViews_.push_back(platform::ui::ViewController::create());
            return userViews_.back();
        };
        slots_->chatSignIn = [this](F2UserContext&) { return chat_; };
    }
    std::shared_ptr<F2RootViewController> root() {
        auto app = level<F2RunLevelApplication>();
        return app ? app->services().rootViewController.lock() : nullptr;
    }
    double logOffWithChat(bool answers);
    std::vector<std::shared_ptr<platform::ui::ViewController>> userViews_;
    std::shared_ptr<FakeChat> chat_;
};

TEST_F(ApplicationLevelTest, SignInEndsInTheUserViewWithTheAppsStarted) {
    // The sound the user chose for chat requests on this device, in an earlier installation.
    prefs_->setPreference(kUuid, "notifications.zq.newChatRequests.sound", true,
                          platform::Device::current().identifierForVendor(), R"({"file":"zq_request_knock_high.caf"})",
                          "Earlier installation", false);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    ASSERT_TRUE(level<F2RunLevelMigration>());
    auto app = level<F2RunLevelApplication>();
    ASSERT_EQ(userViews_.size(), 1u);
    EXPECT_EQ(app->userViewController(), userViews_[0]);
    EXPECT_EQ(root()->currentViewController(), userViews_[0]);
    const auto context = level<F2RunLevelService>()->userContext();
    EXPECT_TRUE(context->appsStarted());
    // The chat: its app, its "ZQ" commands and its entry points for other features.
    EXPECT_TRUE(context->appWithName(kF2AppNameZQ));
    EXPECT_TRUE(context->commandSystem()->segueForCommand(context->commandSystem()->commandWithString("ZQ")));
    EXPECT_TRUE(context->interfaceManager()->providerForInterface<F2ChatInterface>());
    ASSERT_TRUE(F2ContactsHooks::shared().segueForNewChatRoom);
    EXPECT_TRUE(F2ContactsHooks::shared().segueForNewChatRoom(1001, ""));
    EXPECT_TRUE(context->appWithName(kF2AppNameZQ)->appWidgets().front()->sectionCount() > 0);
    // The chat's events reach four channels, the sounds (with the user's chosen sounds) first.
    const auto notifier = std::dynamic_pointer_cast<F2ZQNotifier>(context->zqStuff()->zqNotifier());
    ASSERT_TRUE(notifier);
    const auto& channels = notifier->specificNotifiers();
    ASSERT_EQ(channels.size(), 4u);
    const auto audio = std::dynamic_pointer_cast<F2ZQAudioNotifier>(channels[0]);
    ASSERT_TRUE(audio);
    EXPECT_TRUE(waitWhileTimePasses(
        [&] { return audio->soundIdForFeature(F2ServiceNotificationsFeature::ChatRequest) != 0; }))
        << "the chat request's chosen sound was never loaded";
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ZQVibrateNotifier>(channels[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ZQToastNotifier>(channels[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ZQStatusBarNotifier>(channels[3]));
    // On the phone there is no home-screen migration and no welcome.
    EXPECT_EQ(countLines("Migrating summaries"), 0u);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

// The login screen put up at a log-off is the one the next login level takes over: it stays on
// display with the level behind it, and no second one replaces it.
TEST_F(ApplicationLevelTest, TheLoginScreenOfALogOffIsTakenOverByTheNextLogin) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    keepLoginScreens_ = false;
    const auto before = madeLoginScreens_.size();
    level<F2RunLevelService>()->userContext()->logoff();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    ASSERT_TRUE(waitWhileTimePasses([&] { return isQuiet(); }));
    ASSERT_EQ(madeLoginScreens_.size(), before + 1) << "one login screen for the log-off, taken over";
    auto shown = madeLoginScreens_.back().lock();
    ASSERT_TRUE(shown) << "the screen on display is kept";
    EXPECT_TRUE(shown->actions()) << "its taps reach the login level";
    auto rootView = level<F2RunLevelAuthLogin>()->services().rootViewController.lock();
    ASSERT_TRUE(rootView);
    auto container = std::dynamic_pointer_cast<platform::ui::NavigationController>(rootView->currentViewController());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->topViewController(), shown->viewController());
    EXPECT_TRUE(shown->username) << "the remembered user stays filled in";
}

TEST_F(ApplicationLevelTest, TwoActivationsWithAnExpiredSessionLockOnceAndTheUnlockShowsTheSameView) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto shown = level<F2RunLevelApplication>()->userViewController();
    auto& application = platform::Application::shared();

    // A fresh session does not lock.
    application.resignActive();
    application.becomeActive();
    EXPECT_FALSE(level<F2RunLevelApplication>()->activityLocked());

    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    for (int i = 0; i < 2; ++i) {
        application.resignActive();
        application.becomeActive();
    }
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(countLines("Inactivity lock - on active check - Unlock required"), 1u);
    ASSERT_EQ(lockScreens_.size(), 1u);
    EXPECT_EQ(root()->currentViewController(), lockScreens_[0]->viewController());

    EXPECT_TRUE(lockScreens_[0]->unlock(kPassword));
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    auto app = level<F2RunLevelApplication>();
    EXPECT_FALSE(app->activityLocked());
    EXPECT_EQ(app->userViewController(), shown);
    EXPECT_EQ(root()->currentViewController(), shown);
    EXPECT_EQ(userViews_.size(), 1u);
}

// A session that ran out while the application is in the background (woken for a fetch, say) is
// not locked there: the lock waits for the application to come to the front.
TEST_F(ApplicationLevelTest, AnExpiredSessionIsNotLockedInTheBackground) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    auto app = level<F2RunLevelApplication>();
    auto& application = platform::Application::shared();
    application.resignActive();
    application.enterBackground();
    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    auto transport = app->services().transport.lock();
    ASSERT_TRUE(transport);
    auto expired = [&] { return std::dynamic_pointer_cast<TarvoTransportStateTTLExpired>(transport->state()) != nullptr; };

    EXPECT_FALSE(app->checkInactivityLock());
    // An activation heard while still in the background changes nothing either.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    platform::RunLoop::main().pump();
    EXPECT_FALSE(app->activityLocked());
    EXPECT_TRUE(lockScreens_.empty());
    EXPECT_FALSE(expired()) << "the transport was not moved to its expired state";
    EXPECT_EQ(countLines("Inactivity lock - on active check - Unlock required"), 0u);
    EXPECT_EQ(level<F2RunLevelApplication>(), app);

    // In front, the same session locks.
    application.enterForeground();
    application.becomeActive();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
    EXPECT_EQ(countLines("Inactivity lock - on active check - Unlock required"), 1u);
}

TEST_F(ApplicationLevelTest, ChatSignsInAgainAtStartOnlyWhenSignedOutAndAsked) {
    struct Case {
        const char* what;
        int status;
        bool autoLogon;
        int signIns;
    };
    const Case cases[] = {
        {"already signing in", 1, true, 0},
        {"not asked", 0, false, 0},
        {"signed out and asked", 0, true, 1},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chat_ = std::make_shared<FakeChat>(c.status, c.autoLogon, true);
        if (first) {
            signInFresh();
        } else {
            restart();
        }
        first = false;
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        EXPECT_EQ(chat_->signIns, c.signIns);
    }
}

// Signs in with a chat that is signed in and connected, logs off, and tells how long (on the
// platform clock) the login screen came after the chat was asked to sign out.
double ApplicationLevelTest::logOffWithChat(bool answers) {
    chat_ = std::make_shared<FakeChat>(3, false, answers);
    signInFresh();
    EXPECT_TRUE(waitForTop<F2RunLevelApplication>());
    std::optional<platform::Date> loginShownAt;
    const auto makeLogin = slots_->makeLoginScreen;
    slots_->makeLoginScreen = [&, makeLogin](const std::optional<std::string>& username, bool hasSecret) {
        if (!loginShownAt) loginShownAt = platform::Clock::now();
        return makeLogin(username, hasSecret);
    };
    level<F2RunLevelService>()->userContext()->logoff();
    EXPECT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    slots_->makeLoginScreen = makeLogin;
    EXPECT_EQ(chat_->signOuts, 1);
    EXPECT_EQ(countLines("F2RunLevelApplication::willPop -- Attempting to sign out from ZQ"), 1u);
    EXPECT_TRUE(loginScreen() && loginScreen()->username.has_value());
    return loginShownAt ? loginShownAt->timeIntervalSince(chat_->signOutAt) : -1;
}

TEST_F(ApplicationLevelTest, LogOffWaitsForTheChatToSignOutBeforeTheLoginScreen) {
    const double waited = logOffWithChat(true);
    EXPECT_GE(waited, FakeChat::kSignOutSeconds) << "the login screen came before the chat had signed out";
    EXPECT_LT(waited, FakeChat::kSignOutSeconds + 1);
    EXPECT_EQ(countLines("ZQ forced sign out (poor connectivity?)"), 0u);
}

TEST_F(ApplicationLevelTest, LogOffWithAChatThatNeverSignsOutEndsAfterTheBoundWithAWarning) {
    const double waited = logOffWithChat(false);
    EXPECT_GE(waited, F2RunLevelApplication::kChatSignOutTimeout);
    EXPECT_LT(waited, F2RunLevelApplication::kChatSignOutTimeout + 3);
    EXPECT_EQ(countLines("F2RunLevelApplication::willPop -- ZQ forced sign out (poor connectivity?)"), 1u);
}

}  // namespace
}  // namespace startup_test
