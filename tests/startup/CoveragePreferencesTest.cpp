// The coverage monitor's choices on a signed-in device with its synced preferences.
#include "tests/startup/StartupScenario.h"

#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelService.h"

namespace startup_test {
namespace {

class CoveragePreferencesTest : public StartupScenario {};

// The coverage monitor's period and grouping live in the user's synced preferences, device by
// device: a later core (another screen) starts from them; a passing grouping is not stored.
TEST_F(CoveragePreferencesTest, TheCoverageChoicesAreKeptInTheSyncedPreferences) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    auto context = level<F2RunLevelService>()->userContext();
    auto first = F2IBCMKit::coreWithUserContext(context);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->currentPeriod(), 0);
    first->setCurrentPeriod(2);
    first->setCurrentGroup("SECTOR", true);
    first->setCurrentGroup("BANKER", false);
    auto prefs = context->tarvoPrefManager();
    EXPECT_EQ(prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(F2IBCMCore::kIBCMGridPrefKeyPeriod, true)), "2");
    auto later = F2IBCMKit::coreWithUserContext(context);
    EXPECT_EQ(later->currentPeriod(), 2);
    EXPECT_EQ(later->currentPeriodName(), "1 Week");
    EXPECT_EQ(later->currentGroup(), "SECTOR");
}

}  // namespace
}  // namespace startup_test
