#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/LocationManager.h"
#include "src/shell/Location/F2LocationService.h"
#include "testing/gateway/shell/LocationServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using platform::location::Location;
using platform::location::LocationDevice;

class LocationServiceTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        locations_ = testgateway::LocationServices::install(*gateway_);
        platform::UserDefaults::standard().set(F2LocationService::kEnableKey, true);
        service_ = F2LocationService::create({}, transport_);
        transport_->addStateObserver(service_);
    }
    void TearDown() override {
        service_.reset();
        LocationDevice::shared().resetForTesting();
        GatewayScenario::TearDown();
        platform::RunLoop::main().resetForTesting();
    }
    // A fix `age` seconds old, `north` km north of the first.
    static Location fix(double north, double age = 0) {
        return {51.5 + north * 0.009, -0.12, 50, platform::Date::now().addingTimeInterval(-age)};
    }
    // Moves the clock in steps the connection's heartbeat rides through: each heartbeat asked for
    // is answered before the clock moves on, else a loaded machine lets the virtual clock pass the
    // silence limit while the answer is on its way and the connection is cut.
    bool pass(double seconds) {
        for (; seconds > 0; seconds -= 10) {
            if (!jump(seconds < 10 ? seconds : 10) || !waitForHeartbeatAnswered()) return false;
        }
        return transport_->isReadyForRequests();
    }
    bool waitForReports(std::size_t n) {
        return transport_test::waitFor([&] { return locations_->reports().size() >= n; });
    }

    std::shared_ptr<testgateway::LocationServices> locations_;
    std::shared_ptr<F2LocationService> service_;
};

TEST_F(LocationServiceTest, ReportsOnceAllowedAtMostEveryFiveMinutes) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(transport_test::waitFor([&] { return service_->isServiceStarted(); }));
    EXPECT_EQ(service_->locationManager()->desiredAccuracy(), platform::location::kAccuracyKilometer);
    EXPECT_EQ(service_->locationManager()->distanceFilter(), 500);

    LocationDevice::shared().feedLocation(fix(0));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(locations_->permissionRequests(), 1);
    EXPECT_NEAR(locations_->reports()[0].latitude, 51.5, 1e-9);
    EXPECT_EQ(locations_->reports()[0].user, "alice");
    ASSERT_TRUE(waitForLines("data recieved: {}"));
    EXPECT_TRUE(service_->hasPrivileged());

    // Within five minutes of the acknowledged send, or stale either way: dropped.
    ASSERT_TRUE(pass(299));
    LocationDevice::shared().feedLocation(fix(2));
    platform::RunLoop::main().pump();  // the fix arrives before the clock moves on
    ASSERT_TRUE(pass(2));
    LocationDevice::shared().feedLocation(fix(4, 900));
    LocationDevice::shared().feedLocation(fix(6, -900));
    LocationDevice::shared().feedLocation(fix(8, 899));
    ASSERT_TRUE(waitForReports(2));
    ASSERT_TRUE(waitForLines("data recieved: {}", 2));
    EXPECT_EQ(locations_->permissionRequests(), 1);  // the permission holds for a day
    EXPECT_NEAR(locations_->reports()[1].latitude, fix(8).latitude, 1e-9);
    EXPECT_EQ(locations_->reports().size(), 2u);

    // The permission was given 301 s ago; it lasts a day.
    platform::Clock::advance(86400 - 301 - 1);
    EXPECT_TRUE(service_->hasPrivileged());
    platform::Clock::advance(1);
    EXPECT_FALSE(service_->hasPrivileged());
}

TEST_F(LocationServiceTest, ADeniedUserIsAskedAgainAtEveryFixAndDenialStops) {
    locations_->setPermission("alice", false);
    ASSERT_TRUE(login());
    ASSERT_TRUE(transport_test::waitFor([&] { return service_->isServiceStarted(); }));
    LocationDevice::shared().feedLocation(fix(0));
    ASSERT_TRUE(waitForLines("request recieved: {\"allowLocasvcResponse\":false}"));
    LocationDevice::shared().feedLocation(fix(2));
    ASSERT_TRUE(waitForLines("request recieved:", 2));
    EXPECT_EQ(locations_->permissionRequests(), 2);
    EXPECT_TRUE(locations_->reports().empty());
    EXPECT_FALSE(service_->hasPrivileged());

    LocationDevice::shared().feedFailure(platform::Error(platform::location::kErrorDomain, 0));
    platform::RunLoop::main().pump();
    EXPECT_TRUE(service_->isServiceStarted());
    LocationDevice::shared().feedFailure(platform::Error(platform::location::kErrorDomain, platform::location::kErrorDenied));
    ASSERT_TRUE(transport_test::waitFor([&] { return !service_->isServiceStarted(); }));
    EXPECT_EQ(LocationDevice::shared().updatingManagers(), 0u);
}

TEST_F(LocationServiceTest, TheSwitchTheSystemAndTheConnectionStartAndStop) {
    // Not connected: nothing runs until the connection is authenticated.
    EXPECT_FALSE(service_->isServiceStarted());
    ASSERT_TRUE(login());
    ASSERT_TRUE(transport_test::waitFor([&] { return service_->isServiceStarted(); }));
    platform::UserDefaults::standard().set(F2LocationService::kEnableKey, false);
    ASSERT_TRUE(transport_test::waitFor([&] { return !service_->isServiceStarted(); }));
    platform::UserDefaults::standard().set(F2LocationService::kEnableKey, true);
    ASSERT_TRUE(transport_test::waitFor([&] { return service_->isServiceStarted(); }));
    service_->tarvoTransportConnectionDidChangeState(3, 1);
    ASSERT_TRUE(transport_test::waitFor([&] { return !service_->isServiceStarted(); }));

    // After the first start the system's switch counts; a denied authorisation always does.
    LocationDevice::shared().setLocationServicesEnabled(false);
    EXPECT_FALSE(service_->startAuthorization());
    LocationDevice::shared().setLocationServicesEnabled(true);
    LocationDevice::shared().setAuthorizationStatus(platform::location::AuthorizationStatus::authorizedAlways);
    EXPECT_TRUE(service_->startAuthorization());
    LocationDevice::shared().setAuthorizationStatus(platform::location::AuthorizationStatus::denied);
    service_->startService();
    EXPECT_FALSE(service_->isServiceStarted());
    EXPECT_GE(countLines("User not eligable to submit location"), 1u);
}

}  // namespace
