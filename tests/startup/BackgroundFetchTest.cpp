// Background fetch: the 28 s wait on the virtual clock, interval texts, and the observer that
// follows the synced preference.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchObserver.h"
#include "testing/support/TempDir.h"

namespace {

// Checks the chain from an interval preference to the platform: the observer passes a changed
// preference to the handler, which stores the value as given and sets the matching seconds on the
// shared Application. The handler also holds the completion of a fetch until its wait is over or
// another fetch begins. A temporary home keeps the stored interval to one case, the virtual clock
// makes the waits instant and exact, and the application is reset before and after each case
// because it is shared.
class BackgroundFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        platform::Application::resetForTesting();
    }
    void TearDown() override { platform::Application::resetForTesting(); }

    testing_support::TempDir dir_;
};

// The words are matched whatever their case, and a positive number counts as seconds whether it
// comes as text or as a number, so "3600" and 3600 agree. Zero, negative numbers, unknown words
// and a null value all fall back to the minimum.
TEST_F(BackgroundFetchTest, IntervalTextsBecomeThePlatformsIntervals) {
    const double minimum = platform::Application::kBackgroundFetchIntervalMinimum;
    const double never = platform::Application::kBackgroundFetchIntervalNever;
    const struct {
        platform::Value value;
        double seconds;
    } cases[] = {
        {platform::Value("MINIMUM"), minimum}, {platform::Value("Never"), never},  {platform::Value("3600"), 3600},
        {platform::Value(3600), 3600},         {platform::Value("0"), minimum},    {platform::Value(-5), minimum},
        {platform::Value("soon"), minimum},    {platform::Value(), minimum},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2BackgroundFetchHandler::timeIntervalWithF2BackgroundFetchInterval(c.value), c.seconds)
            << c.value.description();
    }
}

// Two forms are kept: the stored value stays the text that was set, here "never", while the
// application receives only the converted seconds.
TEST_F(BackgroundFetchTest, SettingAnIntervalStoresTheValueAndAppliesItsSeconds) {
    F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value("never"));
    EXPECT_EQ(F2BackgroundFetchHandler::backgroundFetchInterval().stringValue(), "never");
    EXPECT_EQ(platform::Application::shared().minimumBackgroundFetchInterval(),
              platform::Application::kBackgroundFetchIntervalNever);
    F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value("900"));
    EXPECT_EQ(platform::Application::shared().minimumBackgroundFetchInterval(), 900);
}

// Fetch 1 starts at 0 s and is completed at 10 s, inside the call that starts fetch 2. Fetch 2
// then waits its own full 28 seconds: at 37.5 s it is still pending, and at 38 s it completes.
TEST_F(BackgroundFetchTest, AFetchReportsNewDataAfter28SecondsAndASecondFetchCompletesTheFirstAtOnce) {
    auto handler = F2BackgroundFetchHandler::create();
    std::vector<std::pair<int, double>> results;  // (which fetch, when)
    const double start = platform::Date::now().secondsSince1970;
    // Each callback carries its own fetch number by value; the results and the start time are
    // shared by reference.
    auto record = [&](int which) {
        return [&, which](platform::FetchResult result) {
            EXPECT_EQ(result, platform::FetchResult::NewData);
            results.emplace_back(which, platform::Date::now().secondsSince1970 - start);
        };
    };
    auto& loop = platform::RunLoop::main();
    handler->fetch(record(1));
    loop.advance(10);
    EXPECT_TRUE(results.empty());
    handler->fetch(record(2));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(1, 10.0));
    loop.advance(27.5);
    EXPECT_EQ(results.size(), 1u);
    loop.advance(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].first, 2);
    // The time recorded is the moment the wait ended, 38 s, not the 38.5 s at which the loop's
    // last step stops.
    EXPECT_NEAR(results[1].second, 38.0, 0.01);
    EXPECT_FALSE(handler->isFetching());
}

// The value is compared with what the handler has stored, not with an earlier update: the first
// update seen here is already skipped because "3600" was set through the handler.
TEST_F(BackgroundFetchTest, TheObserverAppliesOnlyAChangedIntervalPreference) {
    auto observer = F2BackgroundFetchObserver::create();
    auto preference = [](const std::string& name, std::optional<std::string> value) {
        return std::make_shared<const TarvoPref::TarvoPrefPreference>(KXATarvoPrefPreferenceKeyPair(name, true),
                                                                     std::move(value), "1", platform::Date{0}, "", 1);
    };
    auto& application = platform::Application::shared();
    F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value("3600"));
    // Set past the handler, so the stored value stays "3600"; applying it again would turn the 5
    // back into 3600.
    application.setMinimumBackgroundFetchInterval(5);  // shows whether the next update applies again

    observer->tarvoPrefPreferenceUpdated(preference("pref.background.fetchInterval", "3600"));
    EXPECT_EQ(application.minimumBackgroundFetchInterval(), 5) << "the same value is not applied again";
    // The longer name begins with the real one, so matching by prefix would wrongly apply "never".
    observer->tarvoPrefPreferenceUpdated(preference("pref.background.fetchInterval.old", "never"));
    EXPECT_EQ(application.minimumBackgroundFetchInterval(), 5) << "only the preference of that exact name";
    observer->tarvoPrefPreferenceUpdated(preference("pref.background.fetchInterval", "never"));
    EXPECT_EQ(application.minimumBackgroundFetchInterval(), platform::Application::kBackgroundFetchIntervalNever);
    observer->tarvoPrefPreferenceUpdated(preference("pref.background.fetchInterval", std::nullopt));
    EXPECT_EQ(F2BackgroundFetchHandler::backgroundFetchInterval().stringValue(), "minimum")
        << "a missing value counts as the minimum";
}

}  // namespace
