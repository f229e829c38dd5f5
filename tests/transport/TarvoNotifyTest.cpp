/*
 * Checks push registration at three levels: the key names and JSON text, the manager and notifier
 * on their own, and the whole path to a test gateway. The local tests pass a null transport and
 * step a virtual clock. The scenario logs in through a real transport and reads what the gateway's
 * notify service decoded. Application, PushService and the transport settings are shared by the
 * whole process, so the fixtures reset them around each test.
 */
#include "src/transport/TarvoNotify/TarvoNotify.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/PushService.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "TarvoTransportTestSupport.h"
#include "testing/gateway/NotifyService.h"
#include "testing/support/TempDir.h"

namespace {

using platform::Value;

class TarvoNotifyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the device home into this test's own directory, so nothing stored by another test
        // is found there.
        platform::DeviceHome::use(temp.path() / "home");
        platform::Application::resetForTesting();
        platform::PushService::resetForTesting();
        TarvoTransportSettings::resetForTesting();
        // A fixed virtual time lets a test step through hours with Clock::advance instead of
        // waiting.
        platform::Clock::useVirtual(platform::Date{1'800'000'000});
    }
    void TearDown() override {
        // The clock setting is shared by the process, so it is put back for tests that wait in
        // real time.
        platform::Clock::useReal();
        platform::Application::resetForTesting();
        platform::PushService::resetForTesting();
    }

    testing_support::TempDir temp;
};

// Records what the manager passes on.
class RecordingNotifyDelegate : public TarvoNotifyDelegate {
public:
    // An absent token is stored as an entry too, so a reported loss of the token differs from no
    // call at all.
    void notificationDeviceTokenDidChange(const std::optional<platform::Data>& token) override {
        tokens.push_back(token);
    }
    void notificationDidReceiveNotification(const Value& notification) override { received.push_back(notification); }

    std::vector<std::optional<platform::Data>> tokens;
    std::vector<Value> received;
};

TEST(TarvoNotify, KeyNamesByBundleIdentifier) {
    // The second row shows that letter case does not matter. An unknown suffix such as beta gives
    // no name instead of falling back to the plain one.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"com.kestrolan.mobile.everplace", "tarvonotify"},
        {"COM.Kestrolan.Mobile.Everplace.DEV", "tarvonotify:development"},
        {"com.kestrolan.mobile.everplace.internal", "tarvonotify:internal"},
        {"com.kestrolan.mobile.everplace.alpha", "tarvonotify:alpha"},
        {"com.kestrolan.mobile.everplace.beta", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bundleId, keyName] : cases)
        EXPECT_EQ(TarvoNotify::bundleKeyNameForBundleId(bundleId), keyName) << bundleId;
}

TEST_F(TarvoNotifyFixture, RegistrationJsonCarriesTheServiceTagSetting) {
    // Compared as exact text, so a change of spacing or field order fails here even if the JSON
    // means the same.
    EXPECT_EQ(TarvoNotify::registrationJson("tarvonotify", "00ff"),
              "{ \"updateKey\" : { \"name\" : \"tarvonotify\", \"key\" : { \"bytes\" : \"00ff\" }, "
              "\"encodedForService\" : \"dunttvgmvmc3866\" } }");
    // The quote in the tag must be escaped, or it would end the JSON string early. The tag is read
    // from the settings at each call, so the new value shows at once.
    TarvoTransportSettings::setNotifyEncodedForService("other\"tag");
    EXPECT_EQ(TarvoNotify::registrationJson("k", ""),
              "{ \"updateKey\" : { \"name\" : \"k\", \"key\" : { \"bytes\" : \"\" }, "
              "\"encodedForService\" : \"other\\\"tag\" } }");
}

TEST_F(TarvoNotifyFixture, ManagerHoldsNotificationsUntilADelegateComes) {
    TarvoNotifyManager manager;
    // No delegate is set yet, so this notification and the next are held by the manager.
    manager.applicationDidReceiveRemoteNotification(Value::dictionary({{"command", "NEWS"}}));
    manager.applicationDidLaunchWithNotification(Value::dictionary({{"command", "QUOTE"}}));
    // The launch notification is kept as it came; the isLaunchNotification mark appears only in
    // what the delegate gets.
    EXPECT_EQ(manager.launchNotification(), Value::dictionary({{"command", "QUOTE"}}));

    auto delegate = std::make_shared<RecordingNotifyDelegate>();
    manager.setDelegate(delegate);
    // Both are here without any wait, so setDelegate hands over the held notifications before it
    // returns, in order of arrival.
    ASSERT_EQ(delegate->received.size(), 2u);
    EXPECT_EQ(delegate->received[0], Value::dictionary({{"command", "NEWS"}}));
    EXPECT_EQ(delegate->received[1], Value::dictionary({{"command", "QUOTE"}, {"isLaunchNotification", true}}));

    manager.applicationDidRegisterForRemoteNotificationsWithDeviceToken({1, 2, 3});
    manager.applicationDidFailToRegisterForRemoteNotificationsWithError("no service");
    ASSERT_EQ(delegate->tokens.size(), 2u);
    EXPECT_EQ(delegate->tokens[0], platform::Data({1, 2, 3}));
    EXPECT_EQ(delegate->tokens[1], std::nullopt);
    // The failure also clears the stored token: {1, 2, 3} is gone, not kept as the last known
    // value.
    EXPECT_EQ(manager.deviceToken(), std::nullopt);
}

TEST_F(TarvoNotifyFixture, LaunchCommandIsRememberedOnceAndClearedByALaunchWithoutOne) {
    auto notify = TarvoNotify::tarvoNotifyWithTransport(nullptr);
    // Without the isLaunchNotification mark the command is not remembered, so the pop below finds
    // nothing.
    notify->notificationDidReceiveNotification(Value::dictionary({{"command", "IGNORED"}}));
    EXPECT_EQ(notify->popLaunchCommand(), std::nullopt);

    notify->notificationDidReceiveNotification(
        Value::dictionary({{"command", "TOP NEWS"}, {"isLaunchNotification", true}}));
    EXPECT_EQ(notify->popLaunchCommand(), "TOP NEWS");
    // The first pop took the command away, so a launch command is acted on once.
    EXPECT_EQ(notify->popLaunchCommand(), std::nullopt);

    notify->notificationDidReceiveNotification(Value::dictionary({{"command", "A"}, {"isLaunchNotification", true}}));
    // A launch without a command replaces the remembered "A" with nothing, so an older command
    // cannot be run for a newer launch.
    notify->notificationDidReceiveNotification(Value::dictionary({{"isLaunchNotification", true}}));
    EXPECT_EQ(notify->popLaunchCommand(), std::nullopt);
}

TEST_F(TarvoNotifyFixture, RegistersAtMostEveryTwelveHours) {
    auto notify = TarvoNotify::tarvoNotifyWithTransport(nullptr);
    // Creating the notifier registers by itself, which starts the twelve-hour interval.
    EXPECT_EQ(platform::PushService::shared().registrations().size(), 1u);
    EXPECT_EQ(platform::Application::shared().enabledRemoteNotificationTypes(),
              platform::Application::RemoteNotificationTypeBadge | platform::Application::RemoteNotificationTypeSound |
                  platform::Application::RemoteNotificationTypeAlert);

    // Twelve hours are 43200 seconds, so this is one second short and the call must do nothing.
    platform::Clock::advance(43199);
    notify->registerForNotifications();
    EXPECT_EQ(platform::PushService::shared().registrations().size(), 1u);

    // Now exactly 43200 seconds have passed, and the limit itself counts as due. The refused call
    // did not restart the interval, or this one would be refused as well.
    platform::Clock::advance(1);
    notify->registerForNotifications();
    EXPECT_EQ(platform::PushService::shared().registrations().size(), 2u);
}

TEST_F(TarvoNotifyFixture, UnregisteringClearsTheBadge) {
    // Starts from a non-zero badge, so the 0 below can only come from the unregistering.
    platform::Application::shared().setApplicationIconBadgeNumber(7);
    TarvoNotify::unregisterForNotifications();
    EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(platform::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_EQ(platform::Application::shared().enabledRemoteNotificationTypes(), 0u);
}

class TarvoNotifyScenario : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        platform::Application::resetForTesting();
        platform::PushService::resetForTesting();
        // Needs gateway_, which the base SetUp provides, so it cannot move above that call.
        service_ = testgateway::NotifyService::install(*gateway_);
    }
    void TearDown() override {
        GatewayScenario::TearDown();
        platform::Application::resetForTesting();
        platform::PushService::resetForTesting();
    }

    std::shared_ptr<testgateway::NotifyService> service_;
};

TEST_F(TarvoNotifyScenario, TheGatewayDecryptsTheDeviceTokenAndAWithdrawalSendsNoBytes) {
    auto notify = TarvoNotify::tarvoNotifyWithTransport(transport_);
    // Added before the login, so that the notifier hears of the state changes the login brings.
    transport_->addStateObserver(notify);
    const platform::Data token = platform::PushService::shared().deviceToken();
    notify->notificationDeviceTokenDidChange(token);  // before the login: refused, sent again later
    ASSERT_TRUE(login());

    ASSERT_TRUE(transport_test::waitFor([&] { return !service_->registrations().empty(); }));
    auto registration = service_->registrations().front();
    EXPECT_EQ(registration.name, "tarvonotify:development");
    EXPECT_EQ(registration.encodedForService, "dunttvgmvmc3866");
    // 2048 bits are 256 bytes, and two hex digits for each make 512 characters.
    EXPECT_EQ(registration.bytes.size(), 512u);  // one 2048-bit block in lower-case hex
    EXPECT_EQ(registration.token, token);

    // A token sent right before the withdrawal reaches the gateway before it: the key stays withdrawn.
    notify->notificationDeviceTokenDidChange(token);
    // Atomic because the completion may run on another thread while this one polls.
    std::atomic<bool> withdrawn{false};
    TarvoNotify::clearNotifyKeyWithTransport(transport_, [&] { withdrawn = true; }, nullptr);
    ASSERT_TRUE(transport_test::waitFor([&] { return withdrawn.load(); }));
    const auto registrations = service_->registrations();
    // One registration follows the login, one is the token sent above and one is the withdrawal.
    // More are allowed, so the checks below count from the end.
    ASSERT_GE(registrations.size(), 3u);
    EXPECT_EQ(registrations[registrations.size() - 2].token, token);
    EXPECT_EQ(registrations.back().bytes, "");
    // Empty bytes leave nothing to decrypt, so the token is absent.
    EXPECT_EQ(registrations.back().token, std::nullopt);
}

}  // namespace
