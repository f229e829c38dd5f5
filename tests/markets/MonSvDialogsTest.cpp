// The "Views" list and the option settings screens: groups and the default view, the list's
// choice reaching the grid screen, settings rows, switches, item lists, Restore Defaults,
// Cancel, popover sizes and the inline variant; pictures of the list and both settings levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/markets/ui/MonSv/F2InlineMonSvSettingsViewController.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsDelegate.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"
#include "src/markets/ui/MonSv/F2MonSvViewModel.h"
#include "src/markets/ui/MonSv/F2MonSvViewSelectionController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "tests/markets/MonSvScreenSupport.h"

namespace {

using markets_test::MonSvScreenScenario;
using markets_test::waitFor;
using platform::Value;

// Runs the JSON through the same processing as the core, so the trees have the node shapes the
// view model is made for.
std::vector<F2MonSvTreeNode::Node> layouts(const std::string& json) {
    return F2MonSvCore::processLayouts(platform::JsonSerialization::parse(json));
}

TEST(MonSvViewModelTest, GroupsLeaveOutRepeatedViewsAndKeepTheLastDefault) {
    // L2 is in both A and B, and L1 is in both A and C. X has a layout id of its own, so it counts
    // as a layout and not as a group, and L9 must not turn up in either result.
    const auto tree = layouts(R"([{"layoutId":"","name":"A","layouts":[{"layoutId":"L1","name":"One"},{"layoutId":"L2","name":"Two"}]},
        {"layoutId":"","name":"B","layouts":[{"layoutId":"L2","name":"Two"},{"layoutId":"L3","name":"Three"}]},
        {"layoutId":"","name":"C","layouts":[{"layoutId":"L1","name":"One"}]},
        {"layoutId":"X","name":"not a group","layouts":[{"layoutId":"L9","name":"Nine"}]}])");
    // Writes each group in brackets with a comma after each id, so an empty group would show as
    // "[]" and could not go unnoticed.
    auto ids = [](const F2MonSvViewModel& model) {
        std::string out;
        for (const auto& group : model.viewGroups()) {
            out += "[";
            for (const auto& view : group) out += view.viewId + ",";
            out += "]";
        }
        return out;
    };
    F2MonSvViewModel filtered;
    // With true as the last argument a view stays only in the first group that lists it. B loses
    // L2 because A has it already.
    filtered.updateWithLayouts(tree, std::string("L3"), true);
    EXPECT_EQ(ids(filtered), "[L1,L2,][L3,]");  // group C's only view was taken: no section
    ASSERT_TRUE(filtered.defaultView());
    EXPECT_EQ(filtered.defaultView()->viewName, "Three");
    // The tree has no NOPE, so the update finds no new default and the one from the update before
    // must survive.
    filtered.updateWithLayouts(tree, std::string("NOPE"), true);
    EXPECT_EQ(filtered.defaultView()->viewId, "L3");  // kept

    // A new model is needed here: the first one still holds L3 as its default and could not show
    // what an unknown id gives on its own.
    F2MonSvViewModel all;
    all.updateWithLayouts(tree, std::string("NOPE"), false);
    EXPECT_EQ(ids(all), "[L1,L2,][L2,L3,][L1,]");
    EXPECT_FALSE(all.defaultView());
}

// Takes the grid screen's place as delegate and keeps one line for each reload, so a test can
// check how often it was called as well as with what.
class Applied : public F2MonSvSettingsDelegate {
public:
    void reloadWithOptions(const std::vector<F2MonSvOption>& options) override {
        std::string line;
        // Only the first value of an option is recorded, and at() throws if there is none. Values
        // are turned into text, so a false shows as 0.
        for (const auto& o : options) line += (line.empty() ? "" : " ") + o.optionID + "=" + o.values.at(0).stringValue();
        calls.push_back(line);
    }
    std::vector<std::string> calls;
};

class MonSvDialogsTest : public MonSvScreenScenario {
protected:
    // Returns the World CDS screen when both its rows and its settings item are there. A timeout
    // is reported, but the screen is still returned.
    std::shared_ptr<F2MonSvGridViewController> wcds() {
        auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
        EXPECT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows() && screen->settingsDialogAdded(); }));
        return screen;
    }
    // Dialogs are presented inside a navigation controller, so the wanted screen is the one on top
    // of it. The result is null when nothing is presented or another kind of screen is on top, and
    // the callers assert on it.
    template <class T>
    std::shared_ptr<T> presented(F2MonSvGridViewController& screen) {
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen.presentedDialog());
        return navigation ? std::dynamic_pointer_cast<T>(navigation->topViewController()) : nullptr;
    }
    // Asks the data source for the cell instead of searching the views, so the answer follows the
    // table's current data and a row need not be on screen.
    static std::string cellText(platform::ui::TableView& table, std::size_t section, std::size_t row, bool detail = false) {
        auto cell = table.dataSource()->cellForRow(table, platform::ui::IndexPath::forRow(row, section));
        return detail ? cell->detailTextLabel()->text() : cell->textLabel()->text();
    }
    // Reads the tick from a cell fetched at this moment, so it can be used again after a choice
    // without an old cell misleading the test.
    static bool checked(platform::ui::TableView& table, std::size_t section, std::size_t row) {
        auto cell = table.dataSource()->cellForRow(table, platform::ui::IndexPath::forRow(row, section));
        return cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark;
    }
};

TEST_F(MonSvDialogsTest, TheViewsListChangesTheLayout) {
    auto screen = wcds();
    harness_->tap("Views");
    auto list = presented<F2MonSvViewSelectionController>(*screen);
    ASSERT_TRUE(list);
    // Regions and Sectors. The second keeps a single view, because repeated views are left out
    // here as in the filtered model above.
    EXPECT_EQ(list->model().viewGroups().size(), 2u);
    EXPECT_EQ(list->model().viewGroups()[1].size(), 1u);  // Sectors: Financials (Americas was listed under Regions)
    // The list opens with the view the screen is showing, and the tick in the first row has to
    // agree with it.
    ASSERT_TRUE(list->selectedView());
    EXPECT_EQ(list->selectedView()->viewId, "WCDS_AMER");
    EXPECT_TRUE(checked(*list->tableView(), 0, 0));
    savePng("monsv-views-list");

    harness_->tap("EMEA");
    // Both conditions are needed: the title alone could change before the grid arrives, and the
    // old grid's rows could satisfy the second half.
    ASSERT_TRUE(waitFor([&] { return screen->title() == "EMEA" && screen->dataGrid()->hasDataRows(); }));
    EXPECT_FALSE(screen->presentedDialog());
    // A choice in the list closes the dialog without a further step and asks for the details of
    // the chosen layout.
    EXPECT_NE(services_->requestsOfKind("layoutDetails").back().find(R"("layoutId":"WCDS_EMEA")"), std::string::npos);
    EXPECT_EQ(screen->toggleGridControl()->items().size(), 2u);
}

TEST_F(MonSvDialogsTest, SettingsEditTheOptionsAndApplyThemOnDone) {
    auto screen = wcds();
    screen->onSettings(nullptr);
    auto settings = presented<F2MonSvSettingsViewController>(*screen);
    ASSERT_TRUE(settings);
    auto table = settings->tableView();
    // Two options, Movers and Period, plus the Restore Defaults row that the screen adds after
    // them.
    ASSERT_EQ(table->dataSource()->numberOfRows(*table, 0), 3u);
    EXPECT_EQ(cellText(*table, 0, 0), "Movers");
    EXPECT_EQ(cellText(*table, 0, 1, true), "1 Day");
    EXPECT_EQ(cellText(*table, 0, 2), "Restore Defaults");
    // An option with boolean values gets a switch, kept under its option id. Period has text
    // values and shows its current item as detail text instead.
    ASSERT_TRUE(settings->switchControls().count("movers_mode"));
    EXPECT_FALSE(settings->switchControls().at("movers_mode")->isOn());
    savePng("monsv-settings-switch");

    // The item list: a choice goes back to the list, which shows it.
    harness_->tap("1 Day");
    auto items = std::dynamic_pointer_cast<F2MonSvSettingsViewController>(settings->navigationController()->topViewController());
    // The item list is the same class as the settings list, so only the pointer comparison proves
    // that a second screen was pushed.
    ASSERT_TRUE(items && items != settings);
    EXPECT_EQ(items->title(), "Period");
    EXPECT_TRUE(checked(*items->tableView(), 0, 0));
    savePng("monsv-settings-items");
    harness_->tap("1 Week");
    // Choosing an item goes back without a Done, and the row is read again from the same table to
    // see the new value.
    ASSERT_EQ(settings->navigationController()->topViewController(), settings);
    EXPECT_EQ(cellText(*table, 0, 1, true), "1 Week");

    // The switch sets its option at once; Done sends every chosen option with the grid request.
    auto control = settings->switchControls().at("movers_mode");
    // The state is set first and the event sent after it, so a handler that reads the switch sees
    // the new value.
    control->setOn(true);
    control->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    // Counted after both edits and just before Done. One more request then means that Done sends
    // the two changes together.
    const std::size_t before = services_->requestsOfKind("gridDetails").size();
    harness_->tap("Done");
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == before + 1; }));
    const std::string sent = services_->requestsOfKind("gridDetails").back();
    // The row said "1 Week", but the request carries the item's value, 1W.
    EXPECT_NE(sent.find(R"("stringValue":["1W"])"), std::string::npos);
    EXPECT_NE(sent.find(R"("boolValue":[true])"), std::string::npos);
    EXPECT_EQ(screen->userOptions().size(), 2u);
}

TEST_F(MonSvDialogsTest, CancelKeepsTheGridAndRestoreDefaultsAppliesTheDefaults) {
    auto screen = wcds();
    // Set before the dialog opens, so the dialog starts from a period other than the default and a
    // wrong fallback to "1 Day" would show.
    screen->updateUserOptions({F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1M")})});
    screen->onSettings(nullptr);
    auto settings = presented<F2MonSvSettingsViewController>(*screen);
    ASSERT_TRUE(settings);
    EXPECT_EQ(cellText(*settings->tableView(), 0, 1, true), "1 Month");
    // A choice made and then cancelled changes nothing and asks for nothing.
    harness_->pump();
    harness_->tap("1 Month");
    harness_->tap("1 Week");
    // Proves that the choice did reach the dialog; otherwise Cancel would have nothing to throw
    // away.
    ASSERT_EQ(cellText(*settings->tableView(), 0, 1, true), "1 Week");
    const std::size_t asked = services_->requestsOfKind("gridDetails").size();
    harness_->tap("Cancel");
    // Gives a wrongly sent request the chance to appear before the count is compared.
    harness_->pump();
    // The screen still has its single option with the old value, so a pending choice must not be
    // written into the screen's options before Done.
    ASSERT_EQ(screen->userOptions().size(), 1u);
    EXPECT_EQ(screen->userOptions()[0].values[0].stringValue(), "1M");
    EXPECT_EQ(services_->requestsOfKind("gridDetails").size(), asked);

    auto applied = std::make_shared<Applied>();
    auto defs = screen->core()->optionDefs();
    // Two options away from their defaults, and one, "elsewhere", for which the screen has no
    // definition.
    auto selected = std::make_shared<std::vector<F2MonSvOption>>(
        std::vector<F2MonSvOption>{F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1M")}),
                                   F2MonSvOption("movers_mode", F2MonSvOptionValueTypeBool, {Value(true)}),
                                   F2MonSvOption("elsewhere", F2MonSvOptionValueTypeString, {Value("kept")})});
    auto direct = F2MonSvSettingsViewController::initWithOptionDefList(context_, defs, selected);
    direct->setDelegate(applied);
    direct->restoreDefaults();
    ASSERT_EQ(applied->calls.size(), 1u);
    // Restoring applies at once, in one reload. The undefined option is kept and comes first; the
    // defined ones follow in the order of the definitions with their defaults, so true becomes 0
    // and 1M becomes 1D.
    EXPECT_EQ(applied->calls[0], "elsewhere=kept movers_mode=0 period=1D");
}

TEST(MonSvSettingsSizesTest, PopoverSizesFollowTheRows) {
    // One definition of each shape: a has two boolean values, b has five items and c has no items
    // at all.
    auto defs = F2MonSvOptionDefList::listWithJSON(platform::JsonSerialization::parse(R"({"optionDefs":[
        {"optionId":"a","name":"A","details":{"list":{"items":[{"itemId":"0","value":{"boolValue":false}},{"itemId":"1","value":{"boolValue":true}}]}}},
        {"optionId":"b","name":"B","description":"Bee","details":{"list":{"items":[{"itemId":"1","value":{"intValue":1}},{"itemId":"2","value":{"intValue":2}},
            {"itemId":"3","value":{"intValue":3}},{"itemId":"4","value":{"intValue":4}},{"itemId":"5","value":{"intValue":5}}]}}},
        {"optionId":"c","name":"C"}]})"));
    // No context and no selected options are passed: the sizes must follow from the definitions
    // alone.
    auto list = F2MonSvSettingsViewController::initWithOptionDefList(nullptr, defs, nullptr);
    // Three options and the Restore Defaults row make four rows of 44 * 1.5 = 66 each, 264 in all.
    EXPECT_EQ(list->calculatePopoverSize(), (platform::ui::Size{320, 44 * 1.5 * 4}));
    auto items = F2MonSvSettingsViewController::initWithOptionDef(nullptr, defs->list[1], nullptr);
    // An item list has ordinary rows and no Restore Defaults: five items at 44 give 220.
    EXPECT_EQ(items->calculatePopoverSize(), (platform::ui::Size{320, 44 * 5}));
    auto inlineSettings = F2InlineMonSvSettingsViewController::initWithOptionDefList(nullptr, defs, nullptr);
    // Seven rows at 44 plus 2 for each of three options: 308 + 6 = 314. The switch takes one row
    // and b takes five, which leaves one for c although it has no items.
    EXPECT_EQ(inlineSettings->contentSizeForViewInPopover(), (platform::ui::Size{320, 44 * 7 + 2 * 3}));
}

TEST_F(MonSvDialogsTest, InlineSettingsExpandListsAndKeepAMarkPerSection) {
    auto defs = F2MonSvOptionDefList::listWithJSON(platform::JsonSerialization::parse(R"({"optionDefs":[
        {"optionId":"movers","name":"Movers","description":"Show movers","details":{"list":{"items":[
            {"itemId":"0","name":"Off","value":{"boolValue":false}},{"itemId":"1","name":"On","value":{"boolValue":true}}]}}},
        {"optionId":"period","name":"Period","details":{"list":{"items":[
            {"itemId":"1D","name":"1 Day","value":{"stringValue":"1D"}},{"itemId":"1W","name":"1 Week","value":{"stringValue":"1W"}}]}}},
        {"optionId":"region","name":"Region","details":{"list":{"items":[
            {"itemId":"US","name":"US","value":{"stringValue":"US"}},{"itemId":"EU","name":"Europe","value":{"stringValue":"EU"}}]}}}]})"));
    // The screen writes into this shared vector, so the test reads choices straight from it with
    // no delegate in between.
    auto selected = std::make_shared<std::vector<F2MonSvOption>>(std::vector<F2MonSvOption>{
        F2MonSvOption("movers", F2MonSvOptionValueTypeBool, {Value(false)}),
        F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1D")}),
        F2MonSvOption("region", F2MonSvOptionValueTypeString, {Value("US")})});
    auto screen = F2InlineMonSvSettingsViewController::initWithOptionDefList(context_, defs, selected);
    harness_->show(platform::ui::NavigationController::create(screen));
    auto table = screen->tableView();
    // Each option is a section here, where the other settings screen gives each one a row.
    ASSERT_EQ(table->dataSource()->numberOfSections(*table), 3u);
    // The boolean option stays a single switch row although it has two items, and its label is the
    // description, not the name. The text options show their items directly.
    EXPECT_EQ(table->dataSource()->numberOfRows(*table, 0), 1u);
    EXPECT_EQ(cellText(*table, 0, 0), "Show movers");
    EXPECT_EQ(table->dataSource()->numberOfRows(*table, 1), 2u);

    // A tap beside the switch changes nothing.
    screen->didSelect(*table, platform::ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(selected->at(0).values[0], Value(false));
    // A choice in one section leaves the other section's mark.
    screen->didSelect(*table, platform::ui::IndexPath::forRow(1, 1));
    // The tick has to move within its own section: Period goes from 1 Day to 1 Week while Region
    // keeps US.
    EXPECT_TRUE(checked(*table, 1, 1));
    EXPECT_FALSE(checked(*table, 1, 0));
    EXPECT_TRUE(checked(*table, 2, 0));
    // The choice is in the shared options at once, without a Done.
    EXPECT_EQ(selected->at(1).values[0], Value("1W"));
}

// On both idioms (a popover on the pad).
class MonSvSwitchRowTest : public MonSvDialogsTest, public ::testing::WithParamInterface<bool> {
protected:
    // True runs the test as a pad and false as a phone, so both ways of presenting the dialog go
    // through the same steps.
    bool pad() const override { return GetParam(); }
};

TEST_P(MonSvSwitchRowTest, ATapOnASwitchRowOpensItsItemList) {
    auto screen = wcds();
    screen->onSettings(nullptr);
    auto settings = presented<F2MonSvSettingsViewController>(*screen);
    ASSERT_TRUE(settings);
    harness_->pump();
    ASSERT_TRUE(settings->switchControls().count("movers_mode"));
    // The switch must start off, or the last check could pass without the choice having had an
    // effect.
    ASSERT_FALSE(settings->switchControls().at("movers_mode")->isOn());

    // Taps the label and not the switch, so the value stays as it is and the item list opens.
    harness_->tap("Movers");
    auto items = std::dynamic_pointer_cast<F2MonSvSettingsViewController>(settings->navigationController()->topViewController());
    ASSERT_TRUE(items && items != settings) << "the switch row opens its items like every definition row";
    EXPECT_EQ(items->title(), "Movers");
    ASSERT_EQ(items->tableView()->dataSource()->numberOfRows(*items->tableView(), 0), 2u);
    // The first item is the off state, ticked because the option has not been changed yet.
    EXPECT_TRUE(checked(*items->tableView(), 0, 0));
    savePng("monsv-settings-switch-items");

    // The choice goes back to the list, whose switch now shows it.
    harness_->tap("On");
    ASSERT_EQ(settings->navigationController()->topViewController(), settings);
    // The table gets time to update, and the switch is then looked up again by option id, so a
    // control replaced during the update is not read by mistake.
    harness_->pump();
    ASSERT_TRUE(settings->switchControls().count("movers_mode"));
    EXPECT_TRUE(settings->switchControls().at("movers_mode")->isOn());
}

// Bool() supplies false and true, so the test runs once for each idiom.
INSTANTIATE_TEST_SUITE_P(Idioms, MonSvSwitchRowTest, ::testing::Bool());

}  // namespace
