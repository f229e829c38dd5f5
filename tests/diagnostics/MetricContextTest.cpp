#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"
#include "src/diagnostics/metrics/F2MetricContextProvider.h"
#include "src/diagnostics/metrics/F2Metrics.h"

namespace {

using platform::Device;

class MetricContextTest : public ::testing::Test {
protected:
    void TearDown() override { Device::resetForTesting(); }
};

TEST_F(MetricContextTest, TheContextFollowsTheBatteryOrientationAndNetwork) {
    Device::current().setBattery(0.8f, Device::BatteryState::Charging);
    auto provider = F2MetricContextProvider::create();
    EXPECT_TRUE(Device::current().isBatteryMonitoringEnabled());
    provider->setReachability(platform::Reachability::Status::WiFi);
    EXPECT_EQ(provider->currentContextString(), "BL-0.8;BS-CH;OR-PO;CN-WF");
    const struct {
        float level;
        Device::BatteryState state;
        platform::DeviceOrientation orientation;
        const char* context;
    } cases[] = {
        {-1.0f, Device::BatteryState::Unplugged, platform::DeviceOrientation::LandscapeLeft, "BL-UNK;BS-NP;OR-LA;CN-WF"},
        {1.0f, Device::BatteryState::Full, platform::DeviceOrientation::FaceUp, "BL-1.0;BS-CH;OR-UN;CN-WF"},
        {0.0f, Device::BatteryState::Unknown, platform::DeviceOrientation::PortraitUpsideDown, "BL-0.0;BS-UN;OR-PO;CN-WF"},
    };
    for (const auto& c : cases) {
        Device::current().setBattery(c.level, c.state);  // posted while monitoring is on
        Device::current().setOrientation(c.orientation);
        EXPECT_EQ(provider->currentContextString(), c.context);
    }
    provider.reset();
    EXPECT_FALSE(Device::current().isBatteryMonitoringEnabled());
    EXPECT_EQ(Device::current().batteryLevel(), -1.0f);
}

TEST_F(MetricContextTest, UsageCategoriesHaveTheirNames) {
    EXPECT_EQ(F2Metrics::eventTypeNameForType(3), "AUTH");
    EXPECT_EQ(F2Metrics::eventTypeNameForType(14), "ALERTS");
    EXPECT_EQ(F2Metrics::eventTypeNameForType(15), "Unknown");
    EXPECT_EQ(F2Metrics::eventTypeNameForType(-1), "Unknown");
}

class MetricStartDataTest : public diagnostics_test::HomeTest {};

TEST_F(MetricStartDataTest, StartEventsCarryTheFirstPreferredLanguage) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("AppleLanguages", platform::Value::array({platform::Value("fr-CA"), platform::Value("de")}));
    const Json::Value session = F2Metrics::sessionStartMetaData();
    const Json::Value device = F2Metrics::deviceMetaData();
    defaults.remove("AppleLanguages");
    EXPECT_EQ(session["language"].asString(), "fr-CA");
    EXPECT_EQ(device["language"].asString(), "fr-CA");
    EXPECT_TRUE(session.isMember("userLocale"));
}

}  // namespace
