/*
 * Checks a one-shot location lookup that ends with a fresh fix, a failure or a time-out, whichever
 * comes first. The tests feed fixes and failures to the shared LocationDevice, and the main run
 * loop has to run before the listener hears of them. A virtual clock makes the age of a fix and
 * the time-out exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/shell/Location/F2Locator.h"

namespace {

using platform::location::Location;
using platform::location::LocationDevice;

class Listener : public F2LocatorDelegate {
public:
    void locatorReceivedLocation(F2Locator&, const Location& location) override {
        // Cut to whole degrees, the latitude serves as the name of a fix: 20 is heard as "fix 20".
        heard.push_back("fix " + std::to_string(static_cast<int>(location.latitude)));
    }
    void locatorReceivedError(F2Locator&, const platform::Error& error) override {
        heard.push_back(error.domain + " " + std::to_string(error.code));
    }
    std::vector<std::string> heard;
};

class LocatorTest : public testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1700000000}); }
    void TearDown() override {
        LocationDevice::shared().resetForTesting();
        platform::RunLoop::main().resetForTesting();
        platform::Clock::useReal();
    }
    static Location fixAged(double latitude, double age) {
        // The timestamp is set back from the virtual present, so the fix has exactly the given age
        // when fed.
        return {latitude, 0, 10, platform::Date::now().addingTimeInterval(-age)};
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(LocatorTest, OldFixesArePassedOverUntilAFreshOneComes) {
    auto locator = F2Locator::currentLocationWithAccuracy(100, 10, listener);
    EXPECT_EQ(locator->manager()->desiredAccuracy(), 100);
    // An age of 60 seconds is already too old, while 59 below is accepted. The refused fix is not
    // reported and the lookup goes on.
    LocationDevice::shared().feedLocation(fixAged(10, 60));
    platform::RunLoop::main().pump();
    EXPECT_TRUE(listener->heard.empty());
    LocationDevice::shared().feedLocation(fixAged(20, 59));
    platform::RunLoop::main().pump();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"fix 20"});
    // A successful lookup gives up its manager, unlike one that timed out.
    EXPECT_EQ(locator->manager(), nullptr);
    platform::RunLoop::main().advance(20);  // the time-out was cancelled
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(LocatorTest, TimeOutAndFailuresEndTheLookup) {
    auto timedOut = F2Locator::currentLocationWithAccuracy(100, 10, listener);
    // A stale fix does not put off the time-out, which comes at exactly 10 seconds.
    LocationDevice::shared().feedLocation(fixAged(10, 120));
    platform::RunLoop::main().advance(10);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"F2Locator 1"});
    ASSERT_NE(timedOut->manager(), nullptr);  // kept, stopped
    EXPECT_FALSE(timedOut->manager()->isUpdating());

    listener->heard.clear();
    // The timed-out locator is still alive here, but the single entry expected below shows that it
    // no longer reports.
    auto failing = F2Locator::currentLocationWithAccuracy(100, 10, listener);
    LocationDevice::shared().feedFailure(platform::Error(platform::location::kErrorDomain, 0));
    platform::RunLoop::main().pump();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"kCLErrorDomain 0"});
    EXPECT_EQ(failing->manager(), nullptr);

    listener->heard.clear();
    auto denied = F2Locator::currentLocationWithAccuracy(100, 10, listener);
    // With authorisation denied and error code 1, the listener gets the locator's own error
    // instead of the one fed in. Running 20 seconds on, past the time-out of 10, shows that no
    // second report follows.
    LocationDevice::shared().setAuthorizationStatus(platform::location::AuthorizationStatus::denied);
    LocationDevice::shared().feedFailure(platform::Error(platform::location::kErrorDomain, 1));
    platform::RunLoop::main().advance(20);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"F2LocatorErrorDomain -100"});
}

}  // namespace
