/*
 * Feeds fixes, failures and settings into the one shared location device, then checks what reaches
 * a manager's delegate and the static queries. A fix passes from the device through an updating
 * manager's distance filter to the delegate on the main run loop, so a test has to run that loop
 * before it looks at what was heard. The device outlives a test, so the fixture resets it and the
 * loop afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/location/LocationManager.h"

namespace {

using namespace platform::location;

class Recorder : public LocationManagerDelegate {
public:
    void didUpdateToLocation(LocationManager&, const Location& location, const std::optional<Location>&) override {
        // Latitude alone is kept, in thousandths of a degree cut to a whole number: 51.51 is heard
        // as "fix 51510".
        heard.push_back("fix " + std::to_string(static_cast<int>(location.latitude * 1000)));
        onMain = onMain && platform::isMainThread();
    }
    void didFailWithError(LocationManager&, const platform::Error& error) override {
        heard.push_back("error " + std::to_string(error.code));
    }
    std::vector<std::string> heard;
    bool onMain = true;
};

class LocationManagerTest : public testing::Test {
protected:
    void TearDown() override {
        // Settings such as denied authorization would otherwise carry over into the next test.
        LocationDevice::shared().resetForTesting();
        platform::RunLoop::main().resetForTesting();
    }
};

TEST_F(LocationManagerTest, FixesFromAnyThreadReachUpdatingManagersOnTheirLoop) {
    auto manager = LocationManager::create();
    auto recorder = std::make_shared<Recorder>();
    manager->setDelegate(recorder);
    manager->setDistanceFilter(500);
    LocationDevice::shared().feedLocation({1.0, 1.0, 5, {}});  // not updating yet
    manager->startUpdatingLocation();
    EXPECT_EQ(LocationDevice::shared().updatingManagers(), 1u);
    std::thread feeder([] {
        LocationDevice::shared().feedLocation({51.5, 0.0, 5, {}});
        LocationDevice::shared().feedLocation({51.501, 0.0, 5, {}});  // 111 m: filtered out
        // 0.01 degree of latitude is about 1112 m from the fix at 51.5, beyond the 500 m filter.
        LocationDevice::shared().feedLocation({51.51, 0.0, 5, {}});
        LocationDevice::shared().feedFailure(platform::Error(kErrorDomain, kErrorDenied));
    });
    feeder.join();
    // The feeder has been joined, but its deliveries still wait for this loop to run.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return recorder->heard.size() >= 3; }, 5));
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"fix 51500", "fix 51510", "error 1"}));
    EXPECT_TRUE(recorder->onMain);
    manager->stopUpdatingLocation();
    LocationDevice::shared().feedLocation({10.0, 0.0, 5, {}});
    // Gives a delivery queued after the stop its chance to arrive; the count must stay at 3.
    platform::RunLoop::main().pump();
    EXPECT_EQ(recorder->heard.size(), 3u);
    EXPECT_EQ(LocationDevice::shared().updatingManagers(), 0u);
}

TEST_F(LocationManagerTest, DeviceSettingsAreSharedByEveryManager) {
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::authorizedAlways);
    LocationDevice::shared().setAuthorizationStatus(AuthorizationStatus::denied);
    LocationDevice::shared().setLocationServicesEnabled(false);
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::denied);
    EXPECT_FALSE(LocationManager::locationServicesEnabled());
    EXPECT_NEAR((Location{51.5, 0, 0, {}}).distanceFrom({51.51, 0, 0, {}}), 1112, 2);
}

}  // namespace
