// Log-off without wipe from the signed-in session: the "Logging out" overlay, the answer of the
// notification service, and a gateway that never answers.

#include "tests/startup/StartupScenario.h"

#include "platform/ui/AlertView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Levels/F2RunLevelMessageService.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace startup_test {
namespace {

using LogOffTest = StartupScenario;

// Log-off without a wipe ends the session but not the user's record: the login screen comes up
// with the name filled in, and the user id and shared secret are still in the store.
TEST_F(LogOffTest, LoggingOutKeepsTheUserAndComesBackToTheLoginScreen) {
    signInFresh();
    // Held across the log-off so that its overlay and alert can still be read once the login level
    // is on top.
    auto auth = level<F2RunLevelAuth>();
    // The session's message service has opened the user's mailboxes; it goes with the session.
    std::weak_ptr<F2MessageService> messageService = level<F2RunLevelService>()->userContext()->messageService();
    // Each lock() here is a temporary; a shared_ptr kept in the test would hold the service alive,
    // and the wait for expired() below would fail.
    ASSERT_TRUE(messageService.lock());
    EXPECT_EQ(messageService.lock()->mainUser(), kUuid);
    EXPECT_TRUE(messageService.lock()->mailboxForPath({"INBOX", kUuid}));
    level<F2RunLevelService>()->userContext()->logoff();
    EXPECT_TRUE(auth->logOffLoadingView()) << "\"Logging out\" is shown while the server is asked";
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    // Waited for rather than checked at once, since another holder may let go of the service a
    // little after the login level is on top.
    EXPECT_TRUE(transport_test::waitFor([&] { return messageService.expired(); }));
    EXPECT_FALSE(auth->logOffLoadingView());
    EXPECT_FALSE(auth->cannotLogOutAlert());
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() != nullptr; }));
    EXPECT_TRUE(loginScreen()->username.has_value());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
    EXPECT_TRUE(TarvoTransportUserStore::store()->hasSharedSecret());
}

// The message a tapped mail push names, fetched early at sign-in.
TEST(MessageServiceLevelTest, ALaunchingMailPushNamesItsMessageByItsLastWord) {
    // Case does not matter and outer blanks are dropped: "MSG1 /ID  9 77  " gives "77", the last
    // word after /ID. Another function such as MSG2, or no word after /ID, gives an empty id.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"MSG1 /ID m1", "m1"},       {"msg1 /id 123", "123"}, {"MSG1 /ID  9 77  ", "77"},
        {"MSG1 /ID", ""},            {"MSG1 /ID   ", ""},     {"KLRT 5", ""},
        {"MSG2 /ID 5", ""},          {"", ""}};
    for (const auto& [command, id] : cases) EXPECT_EQ(F2RunLevelMessageService::launchMessageId(command), id) << command;
}

TEST_F(LogOffTest, TheVersionCheckHearsOfTheLoginAndOfTheLogOff) {
    std::vector<int> statuses;
    // Set before the sign-in, or the login's report would be missed.
    slots_->reportVersionUserStatus = [&](int status) { statuses.push_back(status); };
    signInFresh();
    EXPECT_EQ(statuses, std::vector<int>{0});
    level<F2RunLevelService>()->userContext()->logoff();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    // The whole list is compared, so a repeated or reordered report fails too: 0 came with the
    // login, 2 with the log-off.
    EXPECT_EQ(statuses, (std::vector<int>{0, 2}));
}

TEST_F(LogOffTest, ASilentGatewayEndsInCannotLogOutAndLockLogsOff) {
    signInFresh();
    auto auth = level<F2RunLevelAuth>();
    // Stopped only now, because the sign-in needs its answers.
    gateway_->stop();
    level<F2RunLevelService>()->userContext()->logoff();
    ASSERT_TRUE(waitWhileTimePasses([&] { return auth->cannotLogOutAlert() != nullptr; }, 30));
    EXPECT_FALSE(auth->logOffLoadingView());
    EXPECT_TRUE(level<F2RunLevelService>()) << "the user stays signed in until choosing";
    const auto alert = auth->cannotLogOutAlert();
    EXPECT_EQ(alert->title(), "Cannot Log Out");
    // An ASSERT, since the next step picks index 1, the second of the two.
    ASSERT_EQ(alert->blocks().size(), 2u);
    alert->didDismissWithButtonIndex(*alert->alert(), 1);  // "Lock"
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    EXPECT_FALSE(auth->cannotLogOutAlert());
    // "Lock" reaches the login screen without any answer from the gateway, and it does not wipe:
    // the user id stays.
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
}

TEST_F(LogOffTest, TextPushesShowTheirTextAndOtherPushesNothing) {
    signInFresh();
    auto textAlerts = [] {
        std::vector<std::string> texts;
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            if (alert->title() == "Kestrolan Notification") texts.push_back(alert->message());
        return texts;
    };
    const std::string text = "Markets close early today";
    // Same text under another application id, sent first: had it raised an alert as well, the list
    // below would hold two texts instead of one.
    gateway_->sendPush(-54, 0, std::vector<std::uint8_t>(text.begin(), text.end()));
    gateway_->sendPush(F2RunLevelAuth::kTextPushApplicationId, 0, std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(waitWhileTimePasses([&] { return !textAlerts().empty(); }, 10));
    EXPECT_EQ(textAlerts(), std::vector<std::string>{text});
    // The visible alerts are reached through a static call, not through the fixture, so the test
    // closes them itself.
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

}  // namespace
}  // namespace startup_test
