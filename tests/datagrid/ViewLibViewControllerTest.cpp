// The view-library grid screen: parameter values remembered per view (stored ones win, defaults are
// not stored, an unreadable record is ignored), the refresh timer following the screen, and the
// preferences button only for views with visible parameters.

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/viewlib/F2ViewLibViewController.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

constexpr std::int64_t kOwner = 7070;

struct Rig {
    testing_support::ScreenHarness harness;
    std::shared_ptr<KXATarvoManager> manager = KXATarvoManager::create(kOwner, "VIEWER", nullptr);
    std::shared_ptr<F2UserContext> context;

    Rig() {
        F2UserContextMembers members;
        members.tarvoManager = manager;
        context = F2UserContext::create(std::move(members));
    }
    ~Rig() { F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner); }
    std::shared_ptr<F2ViewLibViewController> screen(F2ViewLibViewController::Parameters parameters = {}) {
        return F2ViewLibViewController::initWithTitle("Movers", "VIEW", 117, context, std::move(parameters));
    }
    static std::shared_ptr<BooleanParameter> Flag(const std::string& key, bool value, bool visible = true) {
        auto flag = BooleanParameter::createBooleanParameter(key, key, "", visible, false);
        flag->setCurrentValue(value);
        return flag;
    }
};

TEST(ViewLibViewControllerTest, StoredValuesWinOverTheCallersAndDefaultsAreNotStored) {
    Rig rig;
    auto first = rig.screen();
    // Only visible values away from their defaults are remembered.
    const ParameterList edited = {Rig::Flag("flag", true), Rig::Flag("plain", false), Rig::Flag("hidden", true, false)};
    first->dataSource()->setParameters(edited);
    EXPECT_EQ(first->parameterValuesForStorage(), (F2ViewLibViewController::Parameters{{"flag", "true"}}));
    first->storeCurrentParameterValues(first->dataSource()->parameters(), "VIEW");

    auto second = rig.screen();
    EXPECT_EQ(second->populateInitialParameters({{"flag", "false"}, {"other", "x"}}, "VIEW"),
              (F2ViewLibViewController::Parameters{{"flag", "true"}, {"other", "x"}}));
    // Another view has its own record.
    EXPECT_EQ(second->populateInitialParameters({{"flag", "false"}}, "OTHER"), (F2ViewLibViewController::Parameters{{"flag", "false"}}));

    // Everything back at its default: an empty record, so the caller's values stand again.
    first->dataSource()->setParameters({Rig::Flag("flag", false)});
    first->storeCurrentParameterValues(first->dataSource()->parameters(), "VIEW");
    EXPECT_EQ(second->populateInitialParameters({{"flag", "false"}}, "VIEW"), (F2ViewLibViewController::Parameters{{"flag", "false"}}));
}

TEST(ViewLibViewControllerTest, AnUnreadableRecordIsIgnoredNotTakenAsNoValues) {
    Rig rig;
    auto database = F2KeyValueDatabase::create(kOwner, rig.manager, F2ViewLibViewController::kMonitorsDatabaseContext);
    const std::string junk = "not a record";
    database->storeData(platform::Data(junk.begin(), junk.end()), "VIEW", F2KeyValueDatabase::kDefaultBucket);
    auto screen = rig.screen();
    EXPECT_EQ(screen->populateInitialParameters({{"flag", "false"}}, "VIEW"), (F2ViewLibViewController::Parameters{{"flag", "false"}}));
}

TEST(ViewLibViewControllerTest, TheTimerFollowsTheScreenAndTheButtonTheVisibleParameters) {
    Rig rig;
    auto screen = rig.screen();
    rig.harness.show(screen);
    EXPECT_TRUE(screen->dataSource()->autoRefreshEnabled());
    EXPECT_EQ(screen->dataSource()->autoRefreshInterval(), 20);

    market_test::deliverView(*screen->dataSource()->rawData(),
                             market_test::fixtureView({{{Column::STRING}, {{{"ABC", 0}}, {{"DEF", 0}}}, {}, {}}}));
    rig.harness.pump();
    ASSERT_TRUE(screen->prefItem());
    EXPECT_TRUE(screen->prefItem()->isHidden());
    EXPECT_TRUE(screen->spinner()->isHidden());

    screen->viewWillDisappear(false);
    EXPECT_FALSE(screen->dataSource()->autoRefreshEnabled());
    screen->viewWillAppear(false);
    EXPECT_TRUE(screen->dataSource()->autoRefreshEnabled());
}

}  // namespace
