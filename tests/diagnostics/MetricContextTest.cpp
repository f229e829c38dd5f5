/*
 * Changes the simulated battery, orientation and network and checks that the metric context string
 * follows, then checks the names of usage categories and the metadata sent with start and install
 * events. The context provider is created once and must pick up later changes through
 * notifications, which is why a started Reachability instance has to exist beside it. Device and
 * network state belong to the process, so the context fixture resets both after its test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/Reachability.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"
#include "src/diagnostics/metrics/F2MetricContextProvider.h"
#include "src/diagnostics/metrics/F2Metrics.h"

namespace {

using platform::Device;

using Network = platform::Reachability::Status;

class MetricContextTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Reachability::setSimulatedStatus(std::nullopt);
        Device::resetForTesting();
    }
};

TEST_F(MetricContextTest, TheContextFollowsTheBatteryOrientationAndNetwork) {
    Device::current().setBattery(0.8f, Device::BatteryState::Charging);
    platform::Reachability::setSimulatedStatus(Network::WiFi);
    auto provider = F2MetricContextProvider::create();
    EXPECT_TRUE(Device::current().isBatteryMonitoringEnabled());
    // These are the values set before the provider existed, so creating it must read the current
    // state and not wait for a first notification. Portrait is the orientation before one is set.
    EXPECT_EQ(provider->currentContextString(), "BL-0.8;BS-CH;OR-PO;CN-WF");
    // Network changes arrive as the reachability notification of a watching instance.
    auto watcher = platform::Reachability::forInternet();
    ASSERT_TRUE(watcher->start());
    const struct {
        float level;
        Device::BatteryState state;
        platform::DeviceOrientation orientation;
        Network network;
        const char* context;
    } cases[] = {
        {-1.0f, Device::BatteryState::Unplugged, platform::DeviceOrientation::LandscapeLeft, Network::Mobile,
         "BL-UNK;BS-NP;OR-LA;CN-CL"},
        {1.0f, Device::BatteryState::Full, platform::DeviceOrientation::FaceUp, Network::NotReachable,
         "BL-1.0;BS-CH;OR-UN;CN-NR"},
        {0.0f, Device::BatteryState::Unknown, platform::DeviceOrientation::PortraitUpsideDown, Network::WiFi,
         "BL-0.0;BS-UN;OR-PO;CN-WF"},
    };
    for (const auto& c : cases) {
        Device::current().setBattery(c.level, c.state);  // posted while monitoring is on
        Device::current().setOrientation(c.orientation);
        platform::Reachability::setSimulatedStatus(c.network);  // posted on this, the main thread
        EXPECT_EQ(provider->currentContextString(), c.context);
    }
    // Destroying the provider must switch battery monitoring off again. The level then reads -1,
    // although the last case had set 0.0.
    provider.reset();
    EXPECT_FALSE(Device::current().isBatteryMonitoringEnabled());
    EXPECT_EQ(Device::current().batteryLevel(), -1.0f);
}

TEST_F(MetricContextTest, UsageCategoriesHaveTheirNames) {
    EXPECT_EQ(F2Metrics::eventTypeNameForType(3), "AUTH");
    // Type 14 is the last one with a name, so 15 and -1 test both sides of the range.
    EXPECT_EQ(F2Metrics::eventTypeNameForType(14), "ALERTS");
    EXPECT_EQ(F2Metrics::eventTypeNameForType(15), "Unknown");
    EXPECT_EQ(F2Metrics::eventTypeNameForType(-1), "Unknown");
}

class MetricStartDataTest : public diagnostics_test::HomeTest {};

TEST_F(MetricStartDataTest, StartEventsCarryTheFirstPreferredLanguageAndInstallsTheDevice) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("AppleLanguages", platform::Value::array({platform::Value("fr-CA"), platform::Value("de")}));
    const Json::Value session = F2Metrics::sessionStartMetaData();
    const Json::Value device = F2Metrics::deviceMetaData();
    // Both metadata objects are already built, so the setting can go before the checks, and no
    // failed check leaves it behind.
    defaults.remove("AppleLanguages");
    EXPECT_EQ(session["language"].asString(), "fr-CA");
    EXPECT_EQ(device["language"].asString(), "fr-CA");
    EXPECT_TRUE(session.isMember("userLocale"));
    // The install events also describe the device and the application's version.
    const auto& current = Device::current();
    EXPECT_EQ(device["model"].asString(), current.model());
    EXPECT_EQ(device["systemName"].asString(), current.systemName());
    EXPECT_EQ(device["systemVer"].asString(), current.systemVersion());
    EXPECT_TRUE(device["kxAppVer"].isIntegral());
    EXPECT_EQ(device["appBundleVer"], session["appBundleVer"]);
    EXPECT_EQ(device["userLocale"], session["userLocale"]);
}

}  // namespace
