// The user context against the test gateway: the fixed start and stop order of its services, each
// once; the chat app first; the transport's running state reaching it on the main thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextObserver.h"
#include "src/shell/core/TarvoPerfTools/TarvoPerfToolsMemoryWatch.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::waitFor;

// A null object counts as not observed, so an empty `tarvoNotify()` gives false and is not
// searched for in the list.
bool observes(TarvoTransport& transport, const std::shared_ptr<platform::Object>& object) {
    const auto observers = transport.stateObservers();
    return object && std::find(observers.begin(), observers.end(), object) != observers.end();
}

// Builds on the gateway scenario, which supplies `transport_` and `login()`. Each test makes its
// own context through `makeContext()`, because whether the context exists before or after the
// login is part of what is tested.
class F2UserContextTest : public transport_test::GatewayScenario {
protected:
    // The base runs first because it prepares `transport_`, which is used below. The user is
    // stored before any context is made, so contexts see uuid 4242 and firm 7, and the status
    // object observes the transport before a login can change its state.
    void SetUp() override {
        GatewayScenario::SetUp();
        shell_frame_test::setStoredUser(4242, 7);
        status_ = F2TransportConnectionStatus::create();
        transport_->addStateObserver(status_);
    }

    void TearDown() override {
        // The context goes before the gateway it works with, and while `log_` and the counters
        // that its hooks write to still exist.
        context_.reset();
        GatewayScenario::TearDown();
    }

    // Hooks that write what they see into `log_`.
    F2UserContextHooks recordingHooks() {
        // The hooks capture `log_` by reference or `this`, so a context made with them must not
        // outlive the fixture. Several of them also write whether the tick manager or the push
        // object exists at the moment of the call; that is how the log shows the order of services
        // that have no hook of their own.
        F2UserContextHooks hooks;
        // One default app besides the chat, so that the chat's place in the registry shows.
        hooks.appClasses = F2AppClassRegistry::create();
        shell_frame_test::addTestAppClass(*hooks.appClasses, "F2SettingsApp", "Settings");
        auto& log = log_;
        hooks.startMail = [&log](F2UserContext& c) { log.push_back(std::string("mail, ticks ") + (c.tarvoTickManager() ? "on" : "off")); };
        hooks.makeNotificationSettingsModel = [&log](F2UserContext& c) {
            log.push_back(std::string("notification settings, ticks ") + (c.tarvoTickManager() ? "on" : "off"));
        };
        // The hook hands back the chat app that the context registers. The cast gives the lambda
        // the base pointer type, since `make_shared` alone would yield a `TestApp` pointer.
        hooks.setupZQ = [&log](F2UserContext& c) {
            log.push_back("chat up");
            return std::static_pointer_cast<F2App>(std::make_shared<shell_frame_test::TestApp>(c.sharedContext(), "ZQ"));
        };
        hooks.tearDownZQ = [&log](F2UserContext& c) {
            log.push_back(std::string("chat down, push ") + (c.tarvoNotify() ? "on" : "off") + ", ticks " +
                          (c.tarvoTickManager() ? "on" : "off"));
        };
        hooks.stopMail = [&log](F2UserContext&) { log.push_back("mail down"); };
        hooks.registerNotificationsSettingsItem = [&log](F2UserContext&) { log.push_back("notifications item"); };
        // Counted rather than logged: the check also runs when the running state arrives, so its
        // place and number depend on timing and would make the exact comparison of `log_`
        // unstable.
        hooks.displayVFobWarningIfRequired = [this](F2UserContext&) {
            vfobChecks_++;
            if (!platform::isMainThread()) vfobOffMain_ = true;
        };
        return hooks;
    }

    // Without an argument the context gets a null service registry. Pass one to put a service of
    // the test's own, such as a tick manager, in front of the context.
    std::shared_ptr<F2UserContext> makeContext(std::shared_ptr<KXAUserServiceRegistry> services = nullptr) {
        return F2UserContext::create({.transportStatus = status_,
                                      .notifyManager = notifyManager_,
                                      .transport = transport_,
                                      .userServices = std::move(services)},
                                     recordingHooks());
    }

    std::shared_ptr<F2TransportConnectionStatus> status_;
    std::shared_ptr<TarvoNotifyManager> notifyManager_ = std::make_shared<TarvoNotifyManager>();
    std::shared_ptr<F2UserContext> context_;
    std::vector<std::string> log_;
    // Atomic because the hook tests for being called off the main thread, so a call from another
    // thread must be countable without a data race. `log_` has no such protection and relies on
    // its hooks running on the test's thread.
    std::atomic<int> vfobChecks_{0};
    std::atomic<bool> vfobOffMain_{false};
};

TEST_F(F2UserContextTest, ServicesStartAndStopOnceInTheirOrder) {
    ASSERT_TRUE(login());
    auto services = std::make_shared<KXAUserServiceRegistry>();
    // Made for the same uuid as the stored user and added to the registry before the context
    // exists. The context has to pick up this very object, which the pointer comparison after the
    // start checks.
    const auto ticks = KXATarvoTickManager::create(4242, transport_);
    services->add(KXAObjectUserService<KXATarvoTickManager>::create("chart-bar cache", ticks, {}));
    context_ = makeContext(services);
    EXPECT_EQ(context_->uuid(), 4242);
    EXPECT_EQ(context_->firmId(), 7);
    EXPECT_TRUE(context_->memoryWatch()->isWatching());
    EXPECT_TRUE(context_->commandSystem());

    // Started twice on purpose: a second start that did anything would show as repeated lines in
    // `log_`.
    context_->startServices();
    context_->startServices();
    EXPECT_EQ(context_->tarvoTickManager(), ticks) << "the session's chart-bar cache, not a second one";
    EXPECT_TRUE(observes(*transport_, ticks));
    ASSERT_TRUE(context_->tarvoNotify());
    EXPECT_TRUE(observes(*transport_, context_->tarvoNotify()));
    EXPECT_EQ(notifyManager_->delegate(), context_->tarvoNotify());

    // The apps are started only once the context reports a connection, because starting them while
    // disconnected leaves the warning check for later.
    ASSERT_TRUE(waitFor([&] { return context_->isConnected(); }));
    context_->startApps();
    context_->startApps();
    EXPECT_EQ(shell_frame_test::appNames(context_->appRegistry()->apps()), (std::vector<std::string>{"ZQ", "Settings"}))
        << "the chat app comes before the default apps";
    // At least one, not exactly one: the arrival of the running state can run the check as well as
    // the start of the apps.
    EXPECT_GE(vfobChecks_.load(), 1) << "apps started while connected: the warning check runs";

    // The second stop must change nothing, so "chat down" and "mail down" may each appear once in
    // the log.
    context_->stopServices();
    context_->stopServices();
    EXPECT_FALSE(observes(*transport_, ticks));
    EXPECT_FALSE(context_->tarvoNotify());
    EXPECT_EQ(notifyManager_->delegate(), nullptr);
    EXPECT_TRUE(context_->appWithName("ZQ")) << "the apps stay until the context goes";

    // Mail starts before the tick manager is available and the notification settings model after
    // it, hence "off" and then "on". On the way down, push and ticks are both gone before the chat
    // is torn down, and mail stops last. Six lines in total, although each of the three calls was
    // made twice.
    const std::vector<std::string> expected{
        "mail, ticks off", "notification settings, ticks on", "chat up", "notifications item",
        "chat down, push off, ticks off", "mail down",
    };
    EXPECT_EQ(log_, expected);
}

// The context is made before the login, so it is already there when the transport starts running.
// No apps are started here, so the check can only come from the running state.
TEST_F(F2UserContextTest, RunningStateReachesTheContextOnTheMainThread) {
    context_ = makeContext();
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return vfobChecks_.load() >= 1; }));
    // This flag is false until a check runs off the main thread, so it proves something only
    // because the wait above has made sure that at least one check ran.
    EXPECT_FALSE(vfobOffMain_.load()) << "the transport's thread hops to the main queue";
}

TEST_F(F2UserContextTest, FirmsIdentityAndForwarding) {
    // Firm 7 is the one the fixture stores and 0 is a firm id left at zero; neither counts as
    // internal. The failing firm is printed, since all four share one expectation.
    for (const auto& [firm, internal] : std::vector<std::pair<std::int64_t, bool>>{{9001, true}, {9700, true}, {7, false}, {0, false}}) {
        EXPECT_EQ(F2UserContext::isInternalFirm(firm), internal) << firm;
    }
    context_ = makeContext();
    EXPECT_EQ(context_->msgSettingsStore(), nullptr) << "no mail app before the apps start";
    EXPECT_FALSE(context_->hasSmsgAccount());

    struct Performer : F2SeguePerformer {
        void performSegue(const std::shared_ptr<F2Segue>& s, bool) override { segues.push_back(s); }
        // Calls the completion before returning, so whatever the context leaves until after the
        // dismissal has happened once this call is over. The completion must not be empty, as
        // calling an empty `std::function` throws.
        void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> done) override { done(); }
        std::vector<std::shared_ptr<F2Segue>> segues;
    };
    // Without a performer a segue goes nowhere: it is not kept for a performer set later.
    context_->performSegue(F2Segue::segueWithApp("Early"), false);
    auto performer = std::make_shared<Performer>();
    context_->setURLSeguePerformer(performer);
    auto segue = F2Segue::segueWithApp("News");
    context_->performSegue(segue, true);
    // Comparing the whole list also proves that the "Early" segue was not delivered after the
    // performer was set.
    EXPECT_EQ(performer->segues, std::vector<std::shared_ptr<F2Segue>>{segue});
    // The performer is held weakly: once its owner lets it go it is gone, and a later one is
    // handed nothing of before.
    std::weak_ptr<Performer> watch = performer;
    performer.reset();
    EXPECT_TRUE(watch.expired()) << "the context keeps the performer alive";
    // Performed while the earlier performer is gone and the next is not yet made, so the empty
    // list below shows that nothing was queued in between.
    context_->performSegue(segue, true);
    auto later = std::make_shared<Performer>();
    context_->setURLSeguePerformer(later);
    EXPECT_TRUE(later->segues.empty());
}

class WidgetWatcher : public platform::Object, public F2UserContextObserver {
public:
    void userContextDidSetWidgetConfiguration(F2UserContext&, const std::shared_ptr<F2WidgetConfiguration>&) override { ++told; }
    int told = 0;
};

TEST_F(F2UserContextTest, ChatBadgeFollowsItsActivityAndWidgetObserversHearNewConfigurations) {
    context_ = makeContext();
    context_->startApps();
    // Runs whatever the start of the apps put on the main queue; without it a check still waiting
    // there would pass as a check never made.
    platform::RunLoop::main().pump();
    EXPECT_EQ(vfobChecks_.load(), 0) << "apps started while disconnected: the warning waits for the running state";
    // The count travels as the notification's value. There is no pump before the badge is read, so
    // the context has to handle the notification within `post`.
    platform::NotificationCenter::defaultCenter().post(F2UserContext::kZQChatActivityCountNotification, nullptr,
                                                       platform::Value(5));
    EXPECT_EQ(context_->appWithName("ZQ")->appIconBadgeNumber(), 5u);

    auto watcher = std::make_shared<WidgetWatcher>();
    context_->addObserver(watcher);
    // A configuration of the home app is opaque here: any object stands in for it.
    auto configuration = std::reinterpret_pointer_cast<F2WidgetConfiguration>(std::make_shared<int>(1));
    // The second call passes the same pointer, so only the first is a change and `told` stays at
    // 1.
    context_->setWidgetConfiguration(configuration);
    context_->setWidgetConfiguration(configuration);
    EXPECT_EQ(watcher->told, 1) << "the same configuration again tells no one";
}

TEST_F(F2UserContextTest, AUserWithUuidZeroDoesNotMarkTheAboutScreenShown) {
    // Zero comes first because the flag lives in the user defaults: once a context for a real user
    // has set it, the false case could no longer be seen.
    shell_frame_test::setStoredUser(0, 7);
    context_ = makeContext();
    EXPECT_FALSE(platform::UserDefaults::standard().boolValue(F2UserContext::kInitialAboutScreenShownKey));
    shell_frame_test::setStoredUser(4242, 7);
    // The new context is made before the assignment releases the old one, so the two exist side by
    // side for a moment.
    context_ = makeContext();
    EXPECT_TRUE(platform::UserDefaults::standard().boolValue(F2UserContext::kInitialAboutScreenShownKey));
}

}  // namespace
