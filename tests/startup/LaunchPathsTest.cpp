// From launch to the service level through the delegate and the run levels against the test
// gateway: first run, stored session, expired session in front and in the background.

#include "tests/startup/StartupScenario.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/ui/input/Gestures.h"
#include "src/shell/Splash/F2LandingScreenViewController.h"
#include "src/startup/Levels/F2RunLevelTarvoQ.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/Root/F2RunLevelRootService.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/F2MessageBadgeNumberController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelPreferences.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/UpdateService.h"
#include "testing/gateway/diagnostics/MetricsService.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/people/PeopleServices.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace startup_test {
namespace {

using LaunchPathsTest = StartupScenario;

template <typename T>
std::size_t levelsOfType(const F2RunLevelManager& manager) {
    std::size_t n = 0;
    for (const auto& level : manager.levels()) n += std::dynamic_pointer_cast<T>(level) != nullptr;
    return n;
}

TEST_F(LaunchPathsTest, FirstRunSignsInThroughTheLoginScreenUpToTheUsersContext) {
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() != nullptr; }));
    EXPECT_FALSE(loginScreen()->username);
    EXPECT_TRUE(loginScreen()->vfobFieldShown);
    loginScreen()->login(kUser, kPassword, kVfob);
    ASSERT_TRUE(waitForLevel<F2RunLevelService>());
    auto service = level<F2RunLevelService>();
    ASSERT_TRUE(service->userContext());
    EXPECT_TRUE(service->userContext()->servicesStarted());
    EXPECT_TRUE(service->autoLogging()) << "the user's auto-logging rules are installed";
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
    EXPECT_TRUE(platform::UserDefaults::standard().boolValue(F2UserContext::kInitialAboutScreenShownKey));
    EXPECT_TRUE(F2RunLevelPreferences::hasSynchronizedPreferences()) << "the backfill completed";
    EXPECT_FALSE(F2RunLevelPreferences::shouldWaitForSynchronizationToFinish());
    expectNeverLogged(kPassword);
    expectNeverLogged(kVfob);
}

// What a first run does not find yet (no device id, no certificate log, no database version) is
// expected: a sign-in on a fresh home up to the running application logs no ERROR line.
TEST_F(LaunchPathsTest, AFirstRunLogsNoError) {
    struct Errors {
        std::mutex mutex;  // guards lines
        std::vector<std::string> lines;
    };
    testgateway::UpdateService::install(*gateway_);  // the version check, as the service has it
    // The session's metrics, which a first run records from its login on.
    const auto metrics = testgateway::MetricsService::install(*gateway_);
    // The news pages the first screens load; without them their failed loads are errors.
    const auto newsLists = testgateway::NewsListServices::install(*gateway_, nullptr, nullptr, nullptr);
    // The call-control and prospect rights the people app asks for at sign-in; a question that
    // cannot be answered is an error.
    const auto people = testgateway::PeopleServices::install(*gateway_, nullptr);
    auto errors = std::make_shared<Errors>();
    kxConsole_installTap([errors](LogLevelType level, const std::string& text) {
        if (level != LogLevelType::ERROR) return;
        // A first start's version store has no table until its script has run: its version query
        // fails once, and that is logged.
        if (text.find("'no such table: DatabaseVersion'") != std::string::npos) return;
        std::lock_guard guard(errors->mutex);
        errors->lines.push_back(text);
    });
    signInFresh();
    EXPECT_TRUE(waitForTop<F2RunLevelApplication>());
    kxConsole_installTap(KXConsoleTap());
    std::lock_guard guard(errors->mutex);
    EXPECT_EQ(errors->lines, std::vector<std::string>{});
}

TEST_F(LaunchPathsTest, AStoredSessionGoesOnWithoutTheLoginScreenBeforeTheServerAnswers) {
    signInFresh();
    shutDown();
    // Nothing the gateway says reaches the client until the market-data level is there.
    gateway_->setHoldReplies(true);
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return level<F2RunLevelAuthMarketData>() != nullptr; }))
        << "the market-data level waits for the gateway's answer";
    EXPECT_EQ(loginScreens_.size(), 0u) << "no login screen after a restart with a live session";
    const auto auth = level<F2RunLevelAuth>();
    ASSERT_TRUE(auth && auth->transport());
    EXPECT_FALSE(auth->transport()->isReadyForRequests()) << "the re-login is not answered yet";
    gateway_->setHoldReplies(false);
    EXPECT_TRUE(waitForLevel<F2RunLevelService>());
}

// The landing screen shows again over a stored session when the defaults were lost but the
// session was not (a restored keychain): it stays up while the levels wait for the gateway, and a
// second tap on its subscriber button starts nothing more.
TEST_F(LaunchPathsTest, ASecondSubscriberTapWhileTheStoredSessionStartsPushesNothingMore) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    shutDown();
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(F2UserContext::kInitialAboutScreenShownKey);
    defaults.synchronize();
    slots_->makeLandingScreen = [](std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate) {
        return std::static_pointer_cast<platform::ui::ViewController>(F2LandingScreenViewController::create(delegate));
    };
    gateway_->setHoldReplies(true);  // the queue level waits: the landing screen stays shown
    launch();
    auto root = delegate_->runLevel()->rootViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2LandingScreenViewController>(root->currentViewController()));
    EXPECT_EQ(manager()->levels().size(), 1u) << "nothing starts before the choice";

    platform::ui::input::Gestures gestures;
    const auto subscriber = platform::ui::input::ViewQuery::id("landing.subscriber");
    gestures.tap(subscriber);
    ASSERT_TRUE(transport_test::waitFor([&] { return level<F2RunLevelTarvoQ>() != nullptr; }));
    const auto landing = root->currentViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2LandingScreenViewController>(landing))
        << "the landing screen stays while the session starts";
    const auto auth = level<F2RunLevelAuth>();
    const auto stackBefore = manager()->levels();

    gestures.tap(subscriber);
    gestures.wait(1);
    EXPECT_EQ(levelsOfType<F2RunLevelRootService>(*manager()), 1u);
    EXPECT_EQ(levelsOfType<F2RunLevelAuth>(*manager()), 1u);
    EXPECT_EQ(manager()->levels().size(), stackBefore.size()) << "the second tap added no level";
    EXPECT_TRUE(level<F2RunLevelAuth>() == auth) << "the session's transport is the first one";

    gateway_->setHoldReplies(false);
    EXPECT_TRUE(waitForTop<F2RunLevelApplication>());
    EXPECT_NE(root->currentViewController(), landing) << "the user view replaced the landing screen";
}

// A stored session's login can complete while the user's services are still starting (a slow
// device opening its stores): the queue keys are then asked and answered on the way, and the
// levels that follow must still get the user's queue manager, which every data store is made on.
TEST_F(LaunchPathsTest, ALoginThatCompletesWhileTheUsersServicesStartLeavesTheQueueManagerToTheUser) {
    signInFresh();
    bool restarting = false;
    bool settled = false;
    slots_->modules->addUserService("probe: the login completes meanwhile", [&](const KXAUserSignIn&,
                                                                                const KXAUserServiceRegistry&) {
        return KXAFunctionUserService::create("probe: the login completes meanwhile", {.start = [&] {
            if (!restarting) return;
            // On the main thread, inside the level's start of the services: the login and what
            // it sets off run to their end on the other threads.
            gateway_->setHoldReplies(false);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            const auto auth = level<F2RunLevelAuth>();
            while (!settled && std::chrono::steady_clock::now() < deadline) {
                settled = auth && auth->transport() && auth->transport()->isReadyForRequests() && isQuiet(false);
                if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }});
    });
    gateway_->setHoldReplies(true);  // the login waits for the services' start
    restarting = true;
    restart();
    ASSERT_TRUE(waitForLevel<F2RunLevelService>());
    EXPECT_TRUE(settled) << "the login did not complete while the services started";
    const auto context = level<F2RunLevelService>()->userContext();
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->tarvoManager());
    EXPECT_TRUE(context->keyValueStore());
}

// The user's mail opens on a worker while the first screen comes up: used as soon as the user view
// is shown (the mail app opening, a push), it is open.
TEST_F(LaunchPathsTest, TheMailIsOpenForItsFirstUseRightAfterTheUserViewShows) {
    signInFresh();
    restart();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto context = level<F2RunLevelService>()->userContext();
    ASSERT_TRUE(context && context->messageManager() && context->smsgManager() && context->primarySmsgManager());
    EXPECT_TRUE(context->messageManager()->ready());
    EXPECT_TRUE(context->messageManager()->contactHandler());
    EXPECT_TRUE(context->smsgManager()->hasEngine());
    EXPECT_FALSE(context->primarySmsgManager()->ready()) << "no shared mailbox before its members are read";
    // The message service's mailboxes, opened on a worker, are there for the mail app's folders;
    // the app's badge follows once they are.
    const auto& service = context->messageService();
    ASSERT_TRUE(service);
    const auto owner = static_cast<std::int32_t>(context->uuid());
    EXPECT_TRUE(service->mailboxForPath({kF2TarvoMsgFolderIdAllIncoming, owner}));
    EXPECT_TRUE(service->folderListForOwner(owner));
    const auto app = std::dynamic_pointer_cast<F2MessageApp>(context->appWithName(kF2AppNameMessage));
    ASSERT_TRUE(app);
    EXPECT_TRUE(transport_test::waitFor([&] { return app->badgeNumberController() && app->badgeNumberController()->started(); }));
}

TEST_F(LaunchPathsTest, AnExpiredSessionLocksInFrontAndTheRightPasswordUnlocks) {
    signInFresh();
    shutDown();
    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    launch();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
    ASSERT_EQ(lockScreens_.size(), 1u);
    EXPECT_EQ(lockScreens_[0]->username, TarvoTransportUserStore::username().value_or(""));
    EXPECT_FALSE(level<F2RunLevelAuthMarketData>());
    EXPECT_FALSE(lockScreens_[0]->unlock("wrong"));
    EXPECT_TRUE(lockScreens_[0]->unlock(kPassword));
    EXPECT_TRUE(waitForLevel<F2RunLevelService>());
    EXPECT_FALSE(level<F2RunLevelAuthLock>());
}

TEST_F(LaunchPathsTest, AnExpiredSessionWokenInTheBackgroundSignsInAgainWithoutTheLock) {
    signInFresh();
    shutDown();
    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    launch(true);
    ASSERT_TRUE(waitForLevel<F2RunLevelAuthMarketData>());
    EXPECT_TRUE(lockScreens_.empty());
    EXPECT_FALSE(level<F2RunLevelAuthLock>());
}

TEST_F(LaunchPathsTest, ABackfillThatNeverCompletesIsGivenUpOnAfterAMinuteAndWaitedForAgainNextTime) {
    prefs_->setSilent("backfillPreferences", true);
    signInFresh();
    EXPECT_EQ(countLines("No preference backfill after 60 s"), 1u);
    EXPECT_TRUE(F2RunLevelPreferences::shouldWaitForSynchronizationToFinish());
}

}  // namespace
}  // namespace startup_test
