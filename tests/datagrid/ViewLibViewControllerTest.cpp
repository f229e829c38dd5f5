// The view-library grid screen: parameter values remembered per view (stored ones win, defaults are
// not stored, an unreadable record is ignored), the refresh timer following the screen, and the
// preferences button only for views with visible parameters.

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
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
    explicit Rig(testing_support::ScreenHarness::Options options = {}) : harness(std::move(options)) { make(); }
    testing_support::ScreenHarness harness;
    std::shared_ptr<KXATarvoManager> manager = KXATarvoManager::create(kOwner, "VIEWER", nullptr);
    std::shared_ptr<F2UserContext> context;

    void make() {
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
    auto navigation = platform::ui::NavigationController::create(screen);
    rig.harness.show(navigation);
    EXPECT_TRUE(screen->dataSource()->autoRefreshEnabled());
    EXPECT_EQ(screen->dataSource()->autoRefreshInterval(), 20);

    market_test::deliverView(*screen->dataSource()->rawData(),
                             market_test::fixtureView({{{Column::STRING}, {{{"ABC", 0}}, {{"DEF", 0}}}, {}, {}}}));
    rig.harness.pump();
    ASSERT_TRUE(screen->prefItem());
    EXPECT_TRUE(screen->prefItem()->isHidden());
    EXPECT_TRUE(screen->spinner()->isHidden());

    // Another screen pushed over it and popped again.
    navigation->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    rig.harness.pump();
    EXPECT_FALSE(screen->dataSource()->autoRefreshEnabled());
    navigation->popViewController(false);
    rig.harness.pump();
    EXPECT_TRUE(screen->dataSource()->autoRefreshEnabled());
}

// Turning the device: on the phone the toolbar goes in landscape and comes back in portrait, also
// when the screen first appears already turned; the header is rebuilt once the turn is done, and
// animations are on again afterwards.
TEST(ViewLibViewControllerTest, TheLayoutFollowsTheOrientation) {
    using platform::DeviceOrientation;
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        auto options = pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
        options.orientation = DeviceOrientation::LandscapeLeft;
        Rig rig(options);
        auto screen = rig.screen();
        rig.harness.show(screen);
        market_test::deliverView(*screen->dataSource()->rawData(),
                                 market_test::fixtureView({{{Column::STRING, Column::REAL}, {{{"ABC", 0}, {"1.5", 1.5}}, {{"DEF", 0}, {"2.5", 2.5}}}, {}, {}}}));
        rig.harness.pump();
        EXPECT_EQ(screen->stackItem()->hidesToolbar(), !pad) << "the first appearance lays out for the current orientation";
        EXPECT_TRUE(static_cast<const F2ViewController&>(*screen).showsStatusBarTimestamp()) << "asked through the base";
        rig.harness.savePng(std::string("viewlib-landscape-") + (pad ? "pad" : "phone"));

        const auto header = screen->grid()->gridHeaderView();
        ASSERT_TRUE(header);
        rig.harness.rotate(DeviceOrientation::Portrait);
        EXPECT_FALSE(screen->stackItem()->hidesToolbar());
        EXPECT_TRUE(platform::ui::View::areAnimationsEnabled());
        ASSERT_TRUE(screen->grid()->gridHeaderView());
        EXPECT_NE(screen->grid()->gridHeaderView(), header) << "the header is rebuilt for the new width";
        rig.harness.pump();
        rig.harness.savePng(std::string("viewlib-portrait-") + (pad ? "pad" : "phone"));

        // A direct turn notice alone (no layout pass) still rebuilds the header.
        const auto before = screen->grid()->gridHeaderView();
        screen->didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation::LandscapeLeft);
        EXPECT_NE(screen->grid()->gridHeaderView(), before);

        // A sheet goes up over the key window's root screen.
        auto sheet = platform::ui::ActionSheet::create("Views");
        sheet->addButtonWithTitle("Close");
        screen->presentActionSheet(sheet);
        EXPECT_TRUE(sheet->isVisible());
        sheet->dismissWithClickedButtonIndex(0, false);
    }
}

}  // namespace
