// The V-Fob check against the test gateway's policy service, over a logged-in transport.
#include "platform/ui/AlertView.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "testing/gateway/startup/VFobPolicyService.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace transport_test {

class VFobAuthCheckGatewayTest : public GatewayScenario {};

TEST_F(VFobAuthCheckGatewayTest, PolicyFromTheGatewayStartsAReminderAndIsKeptForItsInterval) {
    auto service = testgateway::VFobPolicyService::install(*gateway_);
    service->setPolicy(kUser, {true, 3600, 86400, 3 * 86400});
    ASSERT_TRUE(login());
    auto check = F2VFobAuthCheck::create({}, transport_);
    check->displayWarningIfRequired();
    ASSERT_TRUE(waitFor([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(service->requestCount(), 1);
    EXPECT_TRUE(F2VFobAuthCheck::vfobPromptingEnabled());
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->message(), "Please re-authenticate your Kestrolan Professional session within the next 3 days.");

    // Within the check interval the stored policy answers: no second request.
    check->displayWarningIfRequired();
    EXPECT_EQ(service->requestCount(), 1);

    // Put the reminder off so nothing is left on screen.
    alert->dismissWithClickedButtonIndex(2, false);  // "Ask me again later"
    ASSERT_TRUE(waitFor([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    platform::ui::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(check->currentlyShowingDialog());

    // An error reply changes nothing stored (the stored reply is forgotten so that the check asks).
    service->setMode(testgateway::VFobPolicyService::Mode::ErrorReply);
    F2VFobAuthCheck::removeEventForKey(F2VFobAuthCheck::keyForDateEvent(F2VFobAuthCheck::DateEvent::LastPolicyReply));
    check->displayWarningIfRequired();
    ASSERT_TRUE(waitFor([&] { return service->requestCount() == 2; }));
    ASSERT_TRUE(waitForLines("Error with tarvodpull repsonse: 1 - Bad request"));
    EXPECT_TRUE(F2VFobAuthCheck::vfobPromptingEnabled());
}

}  // namespace transport_test
