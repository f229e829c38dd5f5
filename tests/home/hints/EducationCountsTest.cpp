/*
 * Follows one hint's display count through the preference manager to the test preference service
 * and back. Local changes show in prefs_ at once and at the service after a wait; a change made at
 * the service arrives by sync. The steps build on each other's counts, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "src/home/hints/F2EducationPopover.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using platform::Value;

// Display counts live in the user's synced preferences: they reach the preference service and
// come back from the user's other devices.
class EducationCountsTest : public pref_test::PrefGatewayTest {
protected:
    // Gives nothing while the service does not know the name, so a wait on a value simply goes on.
    std::optional<std::string> served(const std::string& name) const {
        const auto preference = prefService_->preference(kOwner, name, false);
        return preference ? std::optional<std::string>(preference->value) : std::nullopt;
    }
};

TEST_F(EducationCountsTest, CountsReachTheServiceAndComeBackFromOtherDevices) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const std::string name = "pref.education.popovers.displaycount.HomeNewCustomize.iPad";
    auto hint = F2EducationPopover::create("HomeNewCustomize.iPad", Value::dictionary({{"maxDisplayCount", 2}}));
    hint->setPrefManager(prefs_);
    EXPECT_EQ(hint->displayCount(), 0);

    hint->incrementDisplayCount();
    EXPECT_EQ(prefs_->valueForPrefKey({name, false}), "1");
    ASSERT_TRUE(pref_test::waitFor([&] { return served(name) == "1"; }));
    EXPECT_TRUE(hint->canBeDisplayed());

    // Another device closed it once more.
    prefService_->setPreference(kOwner, name, false, {}, "2");
    ASSERT_TRUE(syncUntil(first_, [&] { return prefs_->valueForPrefKey({name, false}) == "2"; }));
    // Setting the manager again makes the hint read the synced count; 2 reaches its maximum of 2.
    hint->setPrefManager(prefs_);
    EXPECT_EQ(hint->displayCount(), 2);
    EXPECT_FALSE(hint->canBeDisplayed());

    hint->resetDisplayCount();
    ASSERT_TRUE(pref_test::waitFor([&] { return served(name) == "0"; }));
    // Taken after the "0" has arrived, so the first reset's write is not mistaken for one by the
    // second.
    const auto writes = prefService_->countRequests("setValueForKey");
    hint->resetDisplayCount();
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), writes) << "a count of 0 writes nothing";

    hint->setPrefManager(nullptr);
    EXPECT_EQ(hint->displayCount(), 0);
    hint->incrementDisplayCount();
    EXPECT_EQ(prefs_->valueForPrefKey({name, false}), "0") << "without preferences nothing is stored";
}

}  // namespace
