// What a signed-in session starts besides its levels, through the launch, the login screen, the
// lock screen and the gateway: the V-Fob warning after a sign-in and on a reconnection, the version
// check, the session's metrics (a first session's included) and the unlock's "No Connection".

#include "tests/startup/StartupScenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/input/Gestures.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/UpdateService.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/startup/VFobPolicyService.h"
#include "testing/support/TestOutput.h"

namespace startup_test {
namespace {

using platform::ui::AlertView;

std::shared_ptr<AlertView> alertTitled(const std::string& title) {
    for (const auto& alert : AlertView::visibleAlerts())
        if (alert->title() == title) return alert;
    return nullptr;
}

bool alertWithMessagePart(const std::string& part) {
    for (const auto& alert : AlertView::visibleAlerts())
        if (alert->message().find(part) != std::string::npos) return true;
    return false;
}

// The session's usage events, "TYPE eventName", as the metrics keep them until they are sent.
std::vector<std::string> usageEvents(F2Metrics& metrics) {
    metrics.waitForQueue();
    std::vector<std::string> named;
    for (const auto status : {F2Metric::Unsent, F2Metric::InFlight, F2Metric::Sent}) {
        std::vector<F2Metric::MetricUsageEvent> events;
        metrics.manager()->database().getEvents(events, F2Metric::MetricTypeUsage, status, 1000);
        for (const auto& event : events)
            named.push_back(event.metricName() + " " + event.metaData()["eventName"].asString());
    }
    return named;
}

bool has(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

class SignedInSessionTest : public StartupScenario {
protected:
    // A stored session with no V-Fob login on record (an installation older than the policy): the
    // policy the gateway gives makes the warning due at once, and again ten minutes after it was
    // put off.
    void storedSessionWithTheWarningDue() {
        vfob_ = testgateway::VFobPolicyService::install(*gateway_);
        vfob_->setPolicy(kUser, {.enabled = true, .checkInterval = 3600, .promptInterval = 600,
                                 .expiryInterval = 3 * 86400});
        signInFresh();
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        shutDown();
        F2VFobAuthCheck::removeEventForKey(F2VFobAuthCheck::keyForDateEvent(F2VFobAuthCheck::DateEvent::VFobLogin));
    }

    void putTheWarningOff() {
        platform::ui::input::Gestures gestures;
        gestures.tapAlertButton("Ask me again later");
        gestures.tapAlertButton("OK");
        // The pad's once-per-device welcome lies under the warning.
        if (alertTitled("Welcome!")) gestures.tapAlertButton("Continue");
        for (const auto& alert : AlertView::visibleAlerts()) ADD_FAILURE() << "still shown: " << alert->title();
    }

    // The session now running has its metrics from its login on: the levels above were made with
    // them, and so the inactivity lock of that same session is recorded.
    void expectTheSessionsMetrics() {
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        const auto metrics = level<F2RunLevelAuthLogin>()->metrics();
        ASSERT_TRUE(metrics) << "the session records no usage at all";
        EXPECT_EQ(level<F2RunLevelService>()->userContext()->metrics(), metrics) << "the features' metrics";
        // The same session, three hours on, coming back to the front.
        auto& application = platform::Application::shared();
        platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
        application.resignActive();
        application.becomeActive();
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
        EXPECT_TRUE(has(usageEvents(*metrics), "INACTIVITY UNLOCK_REQUIRED"));
    }

    // Signs in, then logs off (with or without wipe) from the running application: the login screen
    // is up for the next login.
    void signInThenLogOff(bool wipe) {
        signInFresh();
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        const auto context = level<F2RunLevelService>()->userContext();
        wipe ? context->logoffAndWipe() : context->logoff();
        ASSERT_TRUE(waitWhileTimePasses([&] {
            auto login = level<F2RunLevelAuthLogin>();
            return login && !level<F2RunLevelAuthMarketData>() && loginScreen() && loginScreen()->actions() == login;
        }));
    }

    std::shared_ptr<testgateway::VFobPolicyService> vfob_;
};

TEST_F(SignedInSessionTest, TheVFobWarningShowsAfterTheSignInAndAgainOnAReconnection) {
    ASSERT_NO_FATAL_FAILURE(storedSessionWithTheWarningDue());
    launch();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    EXPECT_TRUE(transport_test::waitFor([] { return alertWithMessagePart("re-authenticate"); }))
        << "the apps started while connected: the warning is due";
    ASSERT_NO_FATAL_FAILURE(putTheWarningOff());

    // Ten minutes on, the connection drops and the transport signs in again by itself. The tick that
    // sees the ten minutes may cut the connection first, and the gateway then closes the new one: the
    // reconnection after that waits out its back-off, so time has to pass for it.
    platform::Clock::advance(601);
    gateway_->closeSessions();
    EXPECT_TRUE(waitWhileTimePasses([] { return alertWithMessagePart("re-authenticate"); }))
        << "the running state started again: the warning is due again";
    EXPECT_EQ(platform::Application::shared().state(), platform::Application::State::Active)
        << "nothing but the reconnection asked (the application never left the front)";
    ASSERT_NO_FATAL_FAILURE(putTheWarningOff());
}

// The warning over the user view, as a person sees it on the phone and on the pad.
TEST_F(SignedInSessionTest, TheVFobWarningOverTheUserViewOnBothDevices) {
    // The headlines the pad's home screen loads; without them it says so in an alert of its own.
    const auto newsLists = testgateway::NewsListServices::install(*gateway_, nullptr, nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(storedSessionWithTheWarningDue());
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const std::string name = idiom == platform::Device::Idiom::Pad ? "pad" : "phone";
        SCOPED_TRACE(name);
        platform::Device::current().setIdiom(idiom);
        launch();
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        ASSERT_TRUE(transport_test::waitFor([] { return alertWithMessagePart("re-authenticate"); }));
        platform::ui::input::Gestures::pump();
        EXPECT_TRUE(platform::ui::ViewRenderer::renderScreenToPng(testing_support::testOutputFolder() /
                                                                  ("startup-vfob-warning-" + name + ".png")));
        ASSERT_NO_FATAL_FAILURE(putTheWarningOff());
        shutDown();
        F2VFobAuthCheck::removeEventForKey(F2VFobAuthCheck::keyForDateEvent(F2VFobAuthCheck::DateEvent::LastReminder));
    }
    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
}

// A launch with a stored session (no login screen, no login details) tells the version check that
// the user is signed in: with the user view up, the check asks the gateway.
TEST_F(SignedInSessionTest, AStoredSessionsLaunchStartsTheVersionCheck) {
    // The process's version check, without what an earlier test's sessions left in it.
    KXAVersionManager::resetForTesting();
    const auto updates = testgateway::UpdateService::install(*gateway_);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    // The phone's user view reports itself launched once its first menu has come up.
    ASSERT_TRUE(waitWhileTimePasses([&] { return updates->checkCount() + updates->whatsNewCount() > 0; }))
        << "a login with the V-Fob code starts the check";
    shutDown();
    const auto asked = updates->checkCount() + updates->whatsNewCount();
    platform::Clock::advance(3601);  // the demo's check period (an hour) is over; the session is not
    launch();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    EXPECT_TRUE(waitWhileTimePasses([&] { return updates->checkCount() + updates->whatsNewCount() > asked; }, 30))
        << "the re-login with the stored secret starts the check too";
}

// A first session (nothing stored before its login), the session after a log-off with wipe and
// another user's session have their metrics from their login on, as a stored session has.
TEST_F(SignedInSessionTest, AFirstSessionHasItsMetricsFromItsLoginOn) {
    signInFresh();
    expectTheSessionsMetrics();
}

TEST_F(SignedInSessionTest, TheSessionAfterALogOffWithWipeHasItsMetrics) {
    ASSERT_NO_FATAL_FAILURE(signInThenLogOff(true));
    loginScreen()->login(kUser, kPassword, kVfob);
    expectTheSessionsMetrics();
}

TEST_F(SignedInSessionTest, AnotherUsersSessionHasItsMetrics) {
    ASSERT_NO_FATAL_FAILURE(signInThenLogOff(false));
    loginScreen()->vfobFieldShown = true;  // the person opens the V-Fob field for the other user
    loginScreen()->login(kOtherUser, kPassword, kVfob);
    expectTheSessionsMetrics();
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kOtherUuid);
}

// The inactivity lock found at the launch's login check is an inactivity event, as the running
// application's is.
TEST_F(SignedInSessionTest, TheLockAtLaunchIsRecordedAsAnInactivityEvent) {
    signInFresh();
    shutDown();
    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    launch();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
    const auto metrics = level<F2RunLevelAuthLogin>()->metrics();
    ASSERT_TRUE(metrics);
    const auto events = usageEvents(*metrics);
    EXPECT_TRUE(has(events, "INACTIVITY UNLOCK_REQUIRED"));
    EXPECT_FALSE(has(events, "AUTH UNLOCK_REQUIRED"));
}

// Unlocking without signal: the offline check passes, the levels go on, and the person is told
// that the gateway cannot be reached while the transport keeps trying.
TEST_F(SignedInSessionTest, UnlockingWithoutAConnectionSaysNoConnection) {
    signInFresh();
    shutDown();
    platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
    launch();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
    gateway_->setRefuseConnections(true);
    ASSERT_TRUE(lockScreens_.back()->unlock(kPassword));
    ASSERT_TRUE(transport_test::waitFor([] { return alertTitled("No Connection") != nullptr; }, 20));
    const auto alert = alertTitled("No Connection");
    EXPECT_EQ(alert->message(), "Cannot connect to Kestrolan. Please check that your iPhone has good signal.");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_TRUE(level<F2RunLevelAuthLogin>()) << "the session is not ended";
    EXPECT_FALSE(level<F2RunLevelAuthLock>());
    platform::ui::input::Gestures().tapAlertButton("OK");
    EXPECT_FALSE(alertTitled("No Connection"));

    // The signal comes back: the session goes on without a second alert.
    gateway_->setRefuseConnections(false);
    EXPECT_TRUE(waitForLevel<F2RunLevelService>());
    EXPECT_FALSE(alertTitled("No Connection"));
}

// The "No Connection" alert over the lock screen's place, as a person sees it on both devices.
TEST_F(SignedInSessionTest, TheNoConnectionAlertOnBothDevices) {
    // The headlines the pad's home screen loads; without them it says so in an alert of its own.
    const auto newsLists = testgateway::NewsListServices::install(*gateway_, nullptr, nullptr, nullptr);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    slots_->makeLockScreen = F2StartupComposition::makeSlots()->makeLockScreen;  // the real lock screen
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const std::string name = idiom == platform::Device::Idiom::Pad ? "pad" : "phone";
        SCOPED_TRACE(name);
        shutDown();
        platform::Device::current().setIdiom(idiom);
        platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
        launch();
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
        gateway_->setRefuseConnections(true);
        auto lock = level<F2RunLevelAuthLock>();
        ASSERT_TRUE(lock->unlockWithUsername(kUser, kPassword));
        ASSERT_TRUE(transport_test::waitFor([] { return alertTitled("No Connection") != nullptr; }, 20));
        platform::ui::input::Gestures::pump();
        EXPECT_TRUE(platform::ui::ViewRenderer::renderScreenToPng(testing_support::testOutputFolder() /
                                                                  ("startup-no-connection-" + name + ".png")));
        platform::ui::input::Gestures gestures;
        gestures.tapAlertButton("OK");
        gateway_->setRefuseConnections(false);
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        // The pad's once-per-device welcome, once the levels are up.
        if (alertTitled("Welcome!")) gestures.tapAlertButton("Continue");
    }
    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
}

}  // namespace
}  // namespace startup_test
