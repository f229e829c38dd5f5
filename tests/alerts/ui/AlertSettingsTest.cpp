// The alert settings screens: View Options' switch rules and volume selector, the bells, and the
// push-rules screen over the model's definitions.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Settings/F2ACSettingsModelAlertDefinition.h"
#include "src/alerts/Settings/F2ACSettingsModelAppPushOptions.h"
#include "src/alerts/ui/Settings/ACFlowButton.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsHeaderView.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsView.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsViewController.h"
#include "src/alerts/ui/Settings/F2ACSettingsBellIndicator.h"
#include "src/alerts/ui/Settings/F2ACSettingsFactory.h"
#include "src/alerts/ui/Settings/F2FlowSelectorView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/alerts/ui/AlertScreensSupport.h"

namespace {

using Definition = F2ACSettingsModelAlertDefinition;

// Looks only in section 0, where the View Options screen keeps its switches: row 0 is personal,
// row 1 is suggested. A cell of another type comes back as a null pointer, so the row passed in
// has to be one of the switch rows.
std::shared_ptr<F2TableViewCellSwitch> switchOf(const F2Table& table, std::size_t row) {
    return std::dynamic_pointer_cast<F2TableViewCellSwitch>(table.sectionAtIndex(0)->rowAtIndex(row)->cell());
}

// Imitates a person moving the switch. The position is set first, so that whatever didChange runs
// reads the new value. The switch's enabled state is not consulted, which lets a test move a
// switch that a finger could not.
void flip(const std::shared_ptr<F2TableViewCellSwitch>& cell, bool on) {
    cell->onOffSwitch()->setOn(on);
    cell->didChange();
}

// Each test gets a fresh model and harness. The theme is shared by the whole process, so it is set
// before any screen is built and cleared after each test. TearDown runs before the members are
// destroyed, so the theme is already null when the model and then the harness go away.
class AlertSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KXTheme::setTheme(F2Theme::create());
        // There is no preference manager behind the model here; the tests rely only on values
        // written to this model object being readable from it again.
        model = F2ACSettingsModel::initWithTarvoPrefManager(nullptr);
    }
    void TearDown() override { KXTheme::setTheme(nullptr); }
    // Puts the screen at the root of a navigation controller, so rows that push another screen
    // have somewhere to push it. The controller is returned for tests that check or pop the top
    // screen.
    std::shared_ptr<platform::ui::NavigationController> show(const std::shared_ptr<platform::ui::ViewController>& screen) {
        auto navigation = platform::ui::NavigationController::create(screen);
        harness.show(navigation);
        return navigation;
    }
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2ACSettingsModel> model;
};

TEST_F(AlertSettingsTest, OneKindAlwaysShowsAndTheVolumeFollowsSuggested) {
    auto screen = F2ACSettingsFactory::settingsViewOptionsViewControllerWithModel(model, nullptr);
    auto navigation = show(screen);
    const auto& table = screen->dataTable();
    // Section 0 holds the two switches and section 1 the volume selector, which is there only
    // while suggested is on.
    ASSERT_EQ(table->sectionCount(), 2u);
    auto personal = switchOf(*table, 0);
    auto suggested = switchOf(*table, 1);
    EXPECT_TRUE(personal->onOffSwitch()->isEnabled());
    EXPECT_TRUE(suggested->onOffSwitch()->isEnabled());
    // Personal off: suggested can no longer be switched off.
    flip(personal, false);
    // With personal off, suggested is the last kind still showing, so its switch is locked.
    // Turning personal on again lifts the lock.
    EXPECT_FALSE(suggested->onOffSwitch()->isEnabled());
    flip(personal, true);
    // Suggested off and on: the volume section goes and comes back with the pending level.
    flip(suggested, false);
    EXPECT_EQ(table->sectionCount(), 1u);
    // The level changes while no selector exists, so the selector built when the section returns
    // can only get 4 from the model's pending value.
    model->setNewFlowLevelValue(4);
    flip(suggested, true);
    ASSERT_EQ(table->sectionCount(), 2u);
    // The section was rebuilt, so the selector is looked up afresh. It is not the cell itself but
    // the last subview of the cell's content view.
    auto selector = std::dynamic_pointer_cast<F2FlowSelectorView>(table->sectionAtIndex(1)->rowAtIndex(0)->cell()->contentView()->subviews().back());
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->selectedIndex(), 4);
    harness.savePng("alerts_view_options_phone");
    // The rule that turns personal back on tells the model.
    flip(personal, false);
    // Suggested is locked at this point, but flip moves it anyway and so reaches the state with
    // both kinds off. The screen answers by switching personal back on.
    flip(suggested, false);
    EXPECT_TRUE(personal->onOffSwitch()->isOn());
    // The getters below read stored values, which change on commit. Had the rule moved only the
    // switch, the pending personal value would still be false from the first flip, and that would
    // be stored.
    model->commitChanges();
    EXPECT_TRUE(model->personalEnabled());
    EXPECT_FALSE(model->suggestedEnabled());
}

TEST_F(AlertSettingsTest, FlowSelectorStepsAndLevelsOutsideThem) {
    auto selector = F2FlowSelectorView::f2ACFlowSelectorView();
    ASSERT_EQ(selector->buttonCollection().size(), 5u);
    std::vector<int> told;
    selector->onChanged = [&](int index) { told.push_back(index); };
    selector->selectButton(selector->buttonCollection()[2]);
    EXPECT_EQ(selector->selectedIndex(), 2);
    // Choosing step 2 marks the lower steps 0 and 1 as included. The chosen step itself is
    // selected and not included, so the two states do not overlap on a button.
    EXPECT_TRUE(selector->buttonCollection()[0]->isIncluded());
    EXPECT_TRUE(selector->buttonCollection()[1]->isIncluded());
    EXPECT_FALSE(selector->buttonCollection()[2]->isIncluded());
    EXPECT_TRUE(selector->buttonCollection()[2]->isSelected());
    EXPECT_EQ(told, (std::vector<int>{2}));
    // The five buttons cover indexes 0 to 4, so 7 matches none: the old selection is cleared, no
    // button takes its place, and the callback is not run, leaving the single 2 in the list.
    selector->setSelectedIndex(7);
    for (const auto& button : selector->buttonCollection()) EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(AlertSettingsTest, BellsFollowTheEnabledRuleCount) {
    auto cell = platform::ui::View::create({0, 0, 320, 44});
    // The codes in use are 0 for news, 1 for market and 2 for economic. Any bell for 3 would have
    // no application to follow, so a null pointer comes back.
    EXPECT_FALSE(F2ACSettingsBellIndicator::bellIndicatorForCell(*cell, 3, model));
    auto bell = F2ACSettingsBellIndicator::bellIndicatorForCell(*cell, 1, model);
    ASSERT_TRUE(bell);
    EXPECT_FALSE(bell->showsFullBell());
    EXPECT_EQ(bell->modelPropertyName(), "enabledALRTRulesCount");
    // The position is worked out from the width of the cell: 320 - 44 - 8 puts the left edge at
    // 268, towards the right end of the row.
    EXPECT_DOUBLE_EQ(bell->frame().origin.x, 320 - 44 - 8);
    auto options = model->alrtReadPushOptions();
    options->setEnabled(true);
    options->ruleIds().insert("4101");
    // Nothing touches the bell directly. Writing the options, now enabled and with one rule id, is
    // enough to make it change to the full bell.
    model->alrtWritePushOptions(options);
    EXPECT_TRUE(bell->showsFullBell());
    int taps = 0;
    bell->didTapBlock = [&] { ++taps; };
    // This cell is never put on screen, so the tap is sent as a control event instead of going
    // through the harness.
    bell->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertSettingsTest, PushRulesShowDefinitionsDimmedWhileOffAndRetryAFailedFetch) {
    // The three definitions cover one id, two ids and none. The second repeats the first one's id
    // as an integer, 4101 against "4101"; both forms must count as the same rule id for the
    // sharing checked further down to work.
    model->setCachedAlrtAlertDefinitions({std::make_shared<Definition>(std::vector<platform::Value>{platform::Value("4101")}, "ABC US Equity", "Last Price >= 101.00"),
                                          std::make_shared<Definition>(std::vector<platform::Value>{platform::Value(std::int64_t{4101}), platform::Value("4102")},
                                                                       "Shared", "Two rules"),
                                          std::make_shared<Definition>(std::vector<platform::Value>{}, "No ids", "Nothing")});
    // A code without an application yields no screen at all, so callers have to check the result.
    EXPECT_FALSE(F2ACPushNotificationsViewController::initWithModel(model, 3, nullptr));
    auto screen = F2ACPushNotificationsViewController::initWithModel(model, 1, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Market Notifications");
    EXPECT_EQ(screen->headerView()->headerText->text(), "ENABLE MARKET NOTIFICATIONS");
    show(screen);
    // Without a service the fetch fails: the alert offers Retry and Close.
    ASSERT_TRUE(harness.runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 5));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->title(), F2ACPushNotificationsViewController::kFailureTitle);
    // Retry starts the fetch again. It fails in the same way, so a second alert has to appear
    // before Close can be tapped.
    harness.tapAlertButton("Retry");
    ASSERT_TRUE(harness.runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 5));
    harness.tapAlertButton("Close");
    EXPECT_FALSE(screen->reloading());
    // Section 1 lists the definitions, section 0 being kept for the reloading row. The three
    // cached definitions survive both failed fetches.
    ASSERT_EQ(screen->tableView()->numberOfRows(1), 3u);
    // The cell is fetched from the table at each use, since a reload may put a different cell in
    // the same row.
    const auto rule = [&](std::size_t row) {
        return std::dynamic_pointer_cast<F2AlertRuleTableViewCellCheckbox>(screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(row, 1)));
    };
    // Off: the rules are dimmed and a finger on them selects nothing; on, they take taps at once.
    EXPECT_DOUBLE_EQ(rule(0)->contentView()->alpha(), 0.5);
    harness.tap(rule(0));
    EXPECT_FALSE(rule(0)->on());
    EXPECT_TRUE(model->alrtReadPushOptions()->ruleIds().empty());
    // The header's switch moved by the person reaches the screen.
    screen->headerView()->enableNotifications->setOn(true);
    // The event follows setOn so that its handler reads the new position of the switch.
    screen->headerView()->enableNotifications->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    EXPECT_TRUE(model->alrtReadPushOptions()->enabled());
    EXPECT_DOUBLE_EQ(rule(0)->contentView()->alpha(), 1.0);
    // The enabled flag alone adds nothing to the count: with no rule ids chosen it stays at 0, and
    // it reaches 1 once the first rule is checked.
    EXPECT_EQ(model->enabledALRTRulesCount(), 0u);
    // The first rule on; the shared one then needs its second id too.
    harness.tap(rule(0));
    EXPECT_TRUE(rule(0)->on());
    EXPECT_EQ(model->enabledALRTRulesCount(), 1u);
    // A reload works the checks out again from the stored ids. These are now just 4101, while the
    // shared rule needs both 4101 and 4102, so it still shows off.
    screen->reloadData();
    EXPECT_FALSE(rule(1)->on());
    // The first tap completes the pair, giving 4101 and 4102. The second takes both ids out and
    // leaves the set empty, although 4101 had been put there by the first rule.
    harness.tap(rule(1));
    harness.tap(rule(1));
    screen->reloadData();
    // Switching the shared rule off removed 4101: the first shows off too.
    EXPECT_FALSE(rule(0)->on());
    // A definition without ids takes the check at once but adds nothing: the next reload shows it off.
    harness.tap(rule(2));
    EXPECT_TRUE(rule(2)->on());
    EXPECT_TRUE(model->alrtReadPushOptions()->ruleIds().empty());
    screen->reloadData();
    EXPECT_FALSE(rule(2)->on());
    EXPECT_TRUE(screen->headerView()->noAlertDefinitionsMessage->isHidden());
    harness.savePng("alerts_push_rules_phone");
}

TEST_F(AlertSettingsTest, NoDefinitionsDisableTheSwitch) {
    // News pushes stored as on: with no definitions the switch shows off, the stored flag stays.
    auto stored = model->nlrtReadPushOptions();
    stored->setEnabled(true);
    model->nlrtWritePushOptions(stored);
    auto screen = F2ACPushNotificationsViewController::initWithModel(model, 0, nullptr);
    show(screen);
    // The model has no cached news definitions and the fetch fails, so the list is still empty
    // once the alert is closed.
    ASSERT_TRUE(harness.runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 5));
    harness.tapAlertButton("Close");
    EXPECT_EQ(screen->title(), "News Notifications");
    EXPECT_FALSE(screen->headerView()->noAlertDefinitionsMessage->isHidden());
    EXPECT_FALSE(screen->headerView()->enableNotifications->isEnabled());
    EXPECT_FALSE(screen->headerView()->enableNotifications->isOn());
    // The screen's own copy of the options keeps the stored flag. The switch is forced off for
    // display only, so the person's choice is still there if definitions turn up later.
    EXPECT_TRUE(screen->cachedPushOptions()->enabled());
    EXPECT_TRUE(model->nlrtReadPushOptions()->enabled());
    // The screen's view holds the table, whose header is the header view; each layout sizes the
    // header to the table's width, the notice below the switch included.
    const auto view = std::dynamic_pointer_cast<F2ACPushNotificationsView>(screen->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tableView(), screen->tableView());
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerView());
    // If the view held the header directly as well, the view and the table would both be setting
    // its frame.
    EXPECT_NE(screen->headerView()->superview(), view) << "placed by the table, not the view";
    const double withNotice = screen->headerView()->frame().size.height;
    // Only the width changes. The layout is forced at once so that the new header frame can be
    // read without running the event loop.
    view->setFrame({0, 0, 600, view->frame().size.height});
    view->layoutIfNeeded();
    EXPECT_EQ(screen->headerView()->frame().size.width, 600);
    EXPECT_LE(screen->headerView()->frame().size.height, withNotice) << "a wider introduction takes fewer lines";
    // Both numbers are in the header's own coordinates: the bottom edge of the notice has to equal
    // the header's height, with no gap below it and nothing cut off.
    EXPECT_EQ(screen->headerView()->noAlertDefinitionsMessage->frame().maxY(), screen->headerView()->frame().size.height)
        << "the notice closes the header";
}

// While reloading, a "Reloading..." row (44 points) stands above the definitions, with the switch
// usable and no notice; definitions the model announces later reach the open screen without
// anything else telling it.
TEST_F(AlertSettingsTest, PushRulesShowReloadingAndFollowAnnouncedDefinitions) {
    auto screen = F2ACPushNotificationsViewController::initWithModel(model, 2, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Economic Notifications");
    EXPECT_EQ(screen->headerView()->headerText->text(), "ENABLE ECONOMIC NOTIFICATIONS");
    show(screen);
    ASSERT_TRUE(harness.runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 5));
    harness.tapAlertButton("Close");
    auto& table = *screen->tableView();
    // Section 0 has no rows unless a reload is running, which keeps the definitions in section 1
    // whether or not the reloading row is showing.
    EXPECT_EQ(table.numberOfRows(0), 0u);
    EXPECT_FALSE(screen->headerView()->noAlertDefinitionsMessage->isHidden());
    // The reloading state is switched on directly instead of through a fetch, so it holds still
    // while the row and the header are checked.
    screen->showReloading();
    harness.pump();
    ASSERT_EQ(table.numberOfRows(0), 1u);
    const auto reloadingRow = std::dynamic_pointer_cast<F2ReloadingStatus>(table.cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(reloadingRow);
    EXPECT_EQ(reloadingRow->textLabel()->text(), "Reloading...");
    EXPECT_DOUBLE_EQ(reloadingRow->frame().size.height, 44);
    // The notice needs two things: no definitions and no reload in progress. The list is still
    // empty here, so it is the reload alone that hides the notice and makes the switch usable.
    EXPECT_TRUE(screen->headerView()->noAlertDefinitionsMessage->isHidden());
    EXPECT_TRUE(screen->headerView()->enableNotifications->isEnabled());
    screen->hideReloading();
    EXPECT_EQ(table.numberOfRows(0), 0u);
    // Only the model is called, so the new row and the usable switch can come only from the screen
    // listening to it.
    model->setCachedEcoAlertDefinitions({std::make_shared<Definition>(std::vector<platform::Value>{platform::Value("7001")}, "CPI", "Surprise >= 1")});
    harness.pump();
    ASSERT_EQ(table.numberOfRows(1), 1u);
    EXPECT_TRUE(screen->headerView()->noAlertDefinitionsMessage->isHidden());
    EXPECT_TRUE(screen->headerView()->enableNotifications->isEnabled());
}

// "Alerts Settings": one row per alert application, market first; the bells take no touches, so
// a finger on a bell selects its row, which opens that application's push rules.
TEST_F(AlertSettingsTest, AlertsSettingsRowsLeadToEachApplicationsPushRules) {
    auto screen = F2ACSettingsFactory::settingsPushOptionsViewControllerWithModel(model, nullptr);
    auto navigation = show(screen);
    EXPECT_EQ(screen->title(), "Alerts Settings");
    const auto& section = *screen->dataTable()->sectionAtIndex(0);
    EXPECT_EQ(section.title(), std::optional<std::string>("Push Notifications"));
    // The rows run market, economic, news, while their codes run 1, 2, 0. A row's index therefore
    // cannot stand in for its code, and each row lists its own.
    const struct {
        const char* text;
        const char* bell;
        unsigned code;
    } rows[] = {{"Market", "alerts.bell.market", 1}, {"Economic", "alerts.bell.economic", 2}, {"News", "alerts.bell.news", 0}};
    ASSERT_EQ(section.rowCount(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].text);
        const auto cell = section.rowAtIndex(i)->cell();
        EXPECT_EQ(cell->textLabel()->text(), rows[i].text);
        const auto bell = harness.require<F2ACSettingsBellIndicator>(testing_support::ViewQuery::id(rows[i].bell));
        EXPECT_TRUE(bell->isDescendantOf(cell.get()));
        EXPECT_FALSE(bell->isUserInteractionEnabled());
        EXPECT_EQ(bell->pushOptions(), rows[i].code);
        // The tap lands where the bell is drawn. As the bell takes no touches, the row beneath
        // receives it and pushes the rules screen.
        harness.tap(bell);
        auto rules = std::dynamic_pointer_cast<F2ACPushNotificationsViewController>(navigation->topViewController());
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->pushOptions(), rows[i].code);
        // The screen just opened has no service to fetch from, and its failure alert may or may
        // not be up yet. If it is, it must be closed before the next row can be tapped.
        if (!platform::ui::AlertView::visibleAlerts().empty()) harness.tapAlertButton("Close");
        // Going back without animation brings the settings rows on screen again for the next pass
        // of the loop.
        navigation->popViewController(false);
        harness.pump();
    }
}

// View Options from a presenter that has no use for the update (the category list): both kinds
// stored as off start with both switches usable; "Done" stores the choice and closes the sheet.
TEST(ViewOptionsTest, BothStoredOffStartUsableAndDoneCommitsAndDismisses) {
    alert_screens_test::AlertScreensFixture f;
    // A failed assertion inside open would only return from open itself; this wrapper ends the
    // test as well, before the app is used half set up.
    ASSERT_NO_FATAL_FAILURE(f.open());
    const auto model = f.app->settingsModel();
    // The model is written directly because the screen's own rule would not let both kinds be
    // switched off. The commit has to come before the sheet opens, so that it starts from these
    // stored values.
    model->setNewPersonalEnabledValue(false);
    model->setNewSuggestedEnabledValue(false);
    model->commitChanges();
    ASSERT_FALSE(model->personalEnabled());
    ASSERT_FALSE(model->suggestedEnabled());
    f.root->showViewOptions();
    f.harness.pump();
    // Rows are found by their label text anywhere on screen, since this test has no handle on the
    // sheet's table.
    const auto cellOf = [&](const std::string& text) {
        return f.harness.require<F2TableViewCellSwitch>(testing_support::ViewQuery::where(
            [text](const platform::ui::View& view) {
                auto cell = dynamic_cast<F2TableViewCellSwitch*>(const_cast<platform::ui::View*>(&view));
                return cell && cell->textLabel()->text() == text;
            },
            "the switch row " + text));
    };
    auto personal = cellOf("Show Personal");
    auto suggested = cellOf("Show Suggested");
    ASSERT_TRUE(personal && suggested);
    EXPECT_FALSE(personal->onOffSwitch()->isOn());
    EXPECT_FALSE(suggested->onOffSwitch()->isOn());
    EXPECT_TRUE(personal->onOffSwitch()->isEnabled());
    // The lock applies to a kind that is the only one on. With both off there is nothing to
    // protect, and locking either switch would leave fewer ways out of this state.
    EXPECT_TRUE(suggested->onOffSwitch()->isEnabled());
    flip(personal, true);
    // The flip has changed only the pending value; the stored one follows when Done commits.
    EXPECT_FALSE(model->personalEnabled()) << "nothing is stored before Done";
    f.harness.tap("Done");
    EXPECT_TRUE(model->personalEnabled());
    EXPECT_FALSE(model->suggestedEnabled());
    // The row can no longer be found, which shows that the sheet has closed and not merely saved.
    EXPECT_FALSE(f.harness.find(testing_support::ViewQuery::text("Show Personal")));
}

}  // namespace
