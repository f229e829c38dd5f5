/*
 * Allows one rule, turns push on, then ticks the live clock and checks that no push comes within
 * 14 ticks and that it has come after two more, with its entry in the user's queue.
 */
#include <gtest/gtest.h>

#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"

// The demo service's scripted price move: 15 s after a device allows the rule with push on.

namespace {

using namespace alerts_gateway_test;

TEST_F(AlertsGatewayTest, ADeviceAllowingTheRuleGetsThePushFifteenSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    ASSERT_TRUE(prefs_->setValueForKey({"notifications.alrt.filter.rules", true}, R"({"allow":["DEF:4101"]})", true));
    ASSERT_TRUE(prefs_->setValueForKey({"notifications.alrt.filter.enabled", true}, "1", true));
    // The ticks start once the service holds the enabled value, so none is spent before the rule
    // can take effect.
    ASSERT_TRUE(waitFor([&] {
        const auto enabled = prefService_->preference(kOwner, "notifications.alrt.filter.enabled", true, prefs_->deviceId());
        return enabled && enabled->value == "1";
    }));
    for (int second = 0; second < 14; ++second) ASSERT_TRUE(liveTick());
    platform::RunLoop::main().runFor(0.2);
    EXPECT_TRUE(alerts_->pushes().empty());
    // These two bring the count to 16, one past the fifteenth second.
    ASSERT_TRUE(liveTick());
    ASSERT_TRUE(liveTick());
    ASSERT_TRUE(waitFor([&] { return !alerts_->pushes().empty(); }));
    EXPECT_EQ(alerts_->pushes()[0],
              R"({"aps":{"alert":"ABC US Equity Last Price 101.20 crossed above 101.00"},"command":"KLRT /ID ALRT.0:ALRT-0101"})");
    EXPECT_EQ(queues_->items(kOwner, "NOTIFICATIONS.ALRT.0").count("ALRT-0101"), 1u);
}

}  // namespace
