// The data grid and its controller: commands of tapped rows, the last selected row, the ideal
// size and the deferred reload.
#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/datagrid/F2DataGridController.h"
#include "src/datagrid/datagrid/F2DataGridControllerCommandDelegate.h"
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/datagrid/F2DataGridReloadListener.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/datagrid/DataGridTestSupport.h"

using namespace datagrid_test;
using platform::ui::IndexPath;

namespace {

// One object stands in for both the command delegate and the reload listener, so a test reads what
// a tap ran and how many reloads finished from one place. A plain command lands in `commands`, a
// list of strings in `commandsWithArgs`, and the two stay apart so that a test can tell which call
// the grid chose.
struct CommandRecorder : F2DataGridControllerCommandDelegate, F2DataGridReloadListener {
    // Returned by respondsToCommandArgs. Set to false, it plays a delegate that takes no argument
    // lists, and a three-entry link then runs nothing at all.
    bool takesArgs = true;
    std::vector<std::string> commands;
    std::vector<std::vector<std::string>> commandsWithArgs;
    // Only ever grows, and every grid that has this listener adds to it, so tests compare it with
    // a value read earlier, not with a fixed number.
    int reloads = 0;
    void performControllerCommand(const std::string& command) override { commands.push_back(command); }
    bool respondsToCommandArgs() const override { return takesArgs; }
    void performControllerCommandArgs(const std::vector<std::string>& strings) override { commandsWithArgs.push_back(strings); }
    void dataGridDidFinishReload(F2DataGrid&) override { ++reloads; }
};

IndexPath at(std::size_t section, std::size_t row, std::size_t column) {
    return IndexPathF2GridView::indexPathWithGridSection(section, row, column);
}

class DataGridControllerTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    std::shared_ptr<FixtureModel> model = FixtureModel::plain(10, 5);
    std::shared_ptr<F2DataGrid> dataGrid = F2DataGrid::create();
    std::shared_ptr<CommandRecorder> recorder = std::make_shared<CommandRecorder>();
    std::shared_ptr<platform::ui::View> root = platform::ui::View::create({0, 0, 320, 480});

    void SetUp() override {
        dataGrid->setCommandDelegate(recorder);
        dataGrid->setReloadListener(recorder);
        dataGrid->setGridFrame({0, 0, 320, 400});
        root->addSubview(dataGrid->gridView());
        harness.show(root);
    }
    // Loads the current `model` and waits until the grid has reported the reload. The count is
    // read after loadData, which works because a reload is never reported inline; otherwise the
    // wait would look for one more reload than was started.
    void load() {
        dataGrid->loadData(model, true);
        const int before = recorder->reloads;
        ASSERT_TRUE(harness.runUntil([&] { return recorder->reloads > before; }, 5));
        // Lays the grid out at once, so that a test can look up cells by path and tap them right
        // after load().
        dataGrid->gridView()->layoutIfNeeded();
    }
    // Gives the first cell of `row` a link made of `entries` and `text`. The assignment replaces
    // the whole property set of that cell, so anything else stored there is lost.
    void withLink(int row, std::vector<std::string> entries, std::string text) {
        std::vector<std::shared_ptr<F2GridCellProperty>> list;
        for (auto& entry : entries) list.push_back(textProperty(entry));
        auto link = listProperty(std::move(list));
        link->stringValue = std::move(text);
        model->rows[static_cast<std::size_t>(row)][0]->properties = F2GridCellProperties{{"grid_link", link}};
    }
};

// Every tap lands on column 4, yet the command comes from column 0 of the row. A link with three
// entries wins, then the link's text, then the parse key with " Equity Q" added; when none of them
// gives a command, the row is deselected.
TEST_F(DataGridControllerTest, TappedRowsBecomeCommandsFromTheirFirstCell) {
    struct Case {
        const char* name;
        std::vector<std::string> link;  // entries; the link's text is "LINK CMD"
        // Kept apart from `link`, because an empty entry list alone would not say whether the cell
        // has a link property.
        bool hasLink;
        std::optional<std::string> parseKey;
        bool takesArgs;
        std::vector<std::string> command;           // performControllerCommand, or empty
        std::vector<std::string> commandWithArgs;   // performControllerCommandArgs, or empty
        bool staysSelected;
    };
    // In the three-entry case the text of the row's first cell, "r7c0", is added as a fourth
    // string. With a delegate that takes no lists, that link neither falls back to its text nor to
    // the parse key, but the row still stays selected.
    const Case cases[] = {
        {"parse key only", {}, false, "IBM US", true, {"IBM US Equity Q"}, {}, true},
        {"three-entry link", {"A", "B", "C"}, true, "IBM US", true, {}, {"A", "B", "C", "r7c0"}, true},
        {"three-entry link, delegate without args", {"A", "B", "C"}, true, "IBM US", false, {}, {}, true},
        {"two-entry link falls to its text", {"A", "B"}, true, "IBM US", true, {"LINK CMD"}, {}, true},
        {"nothing", {}, false, std::nullopt, true, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that a link or parse key set on row 7 by the case before
        // cannot decide this one.
        model = FixtureModel::plain(10, 5);
        if (c.hasLink) withLink(7, c.link, "LINK CMD");
        model->rows[7][0]->parseKey = c.parseKey;
        recorder->takesArgs = c.takesArgs;
        recorder->commands.clear();
        recorder->commandsWithArgs.clear();
        load();
        auto tapped = dataGrid->gridView()->visibleCellAtIndexPath(at(0, 7, 4));
        ASSERT_TRUE(tapped);
        harness.tap(tapped);
        EXPECT_EQ(recorder->commands, c.command);
        EXPECT_EQ(recorder->commandsWithArgs.empty() ? std::vector<std::string>{} : recorder->commandsWithArgs[0], c.commandWithArgs);
        EXPECT_EQ(tapped->isHighlighted(), c.staysSelected);
        // The path is remembered even in the last case, where the row has been deselected again.
        // The data lookup takes the row from that path and the column from its argument, hence
        // "r7c2" after a tap on column 4.
        EXPECT_EQ(dataGrid->dataGridController()->pathForLastSelectedRow(), at(0, 7, 4));
        EXPECT_EQ(dataGrid->dataForLastSelectedRowWithColumn(2)->stringValue, "r7c2");
    }
    // A row that stayed selected is deselected on request.
    model = FixtureModel::plain(10, 5);
    // The parse key gives the tap something to run, so the row keeps its highlight and there is a
    // selection to take back.
    model->rows[7][0]->parseKey = "IBM US";
    load();
    auto tapped = dataGrid->gridView()->visibleCellAtIndexPath(at(0, 7, 4));
    harness.tap(tapped);
    ASSERT_TRUE(tapped->isHighlighted());
    dataGrid->deselectLastSelectedRow();
    EXPECT_FALSE(tapped->isHighlighted());
}

TEST_F(DataGridControllerTest, EmptyLinkTextFallsToParseKeyThenDeselection) {
    withLink(2, {"A"}, "");
    load();
    auto cell = dataGrid->gridView()->visibleCellAtIndexPath(at(0, 2, 0));
    ASSERT_TRUE(cell);
    harness.tap(cell);
    EXPECT_TRUE(recorder->commands.empty());
    EXPECT_FALSE(cell->isHighlighted()) << "nothing to run: the row is deselected";
    // The model changes without a reload. The second tap on the same cell already finds the key,
    // so the command is worked out from the model at the time of the tap.
    model->rows[2][0]->parseKey = "VOD LN";
    harness.tap(cell);
    EXPECT_EQ(recorder->commands, std::vector<std::string>{"VOD LN Equity Q"});
    EXPECT_TRUE(cell->isHighlighted());
}

TEST_F(DataGridControllerTest, LastSelectedRowGivesNoneBeforeATapOrPastTheRows) {
    load();
    auto& controller = *dataGrid->dataGridController();
    EXPECT_FALSE(dataGrid->dataForLastSelectedRowWithColumn(0));
    // Calls the controller directly, so row 9 need not be visible on the screen to be selected.
    controller.didSelectCellAtIndexPath(*dataGrid->gridView(), at(0, 9, 1));
    EXPECT_EQ(dataGrid->dataForLastSelectedRowWithColumn(3)->stringValue, "r9c3");
    // The model has columns 0 to 4, so column 5 gives no data instead of reading past the row.
    EXPECT_FALSE(dataGrid->dataForLastSelectedRowWithColumn(5));
    // Four rows remain, so row 9 from the earlier selection no longer exists and the lookup has to
    // come back empty.
    model->rows.resize(4);
    dataGrid->loadData(model, false);
    EXPECT_FALSE(dataGrid->dataForLastSelectedRowWithColumn(0));
    // A model that resolves paths itself answers section header rows.
    model->resolvesPaths = true;
    // Section 0 is headed by model row 0 and holds rows 1 and 2. Row 1 of that section is
    // therefore model row 2, "r2c2", while the header path leads to model row 0, "r0c2".
    model->sections = {{0, {1, 2}}, {3, {}}};
    EXPECT_EQ(controller.dataForDataCellAtIndexPath(at(0, 1, 2))->stringValue, "r2c2");
    EXPECT_EQ(controller.dataForDataCellAtIndexPath(at(0, kF2GridSectionHeaderRow, 2))->stringValue, "r0c2");
}

TEST_F(DataGridControllerTest, IdealSizeAndDeferredReloads) {
    auto fresh = F2DataGrid::create();
    EXPECT_EQ(fresh->idealSize(), (platform::ui::Size{0, 0}));
    EXPECT_FALSE(fresh->hasData());
    fresh->setReloadListener(recorder);
    fresh->setGridFrame({0, 0, 10, 10});
    ASSERT_TRUE(fresh->gridView());
    EXPECT_TRUE(std::dynamic_pointer_cast<F2TableGridHeaderView>(fresh->gridView()->gridHeaderView()));
    EXPECT_TRUE(fresh->gridView()->stickyColumn());
    EXPECT_EQ(fresh->gridView()->selectionType(), F2GridSelectionTypeRow);
    // The recorder also listens to the fixture's own grid, so the checks below count from this
    // value.
    const int before = recorder->reloads;
    // Without rows the grid lays its header strip out at no height.
    EXPECT_EQ(fresh->idealSize(), (platform::ui::Size{0, 0}));

    auto small = FixtureModel::plain(3, 2);
    small->headers[0][0].data->stringValue = "";
    small->headers[0][1].data->stringValue = "";
    // The widest raw cells are 84 and 104 wide, 188 together; the ideal width of 220 leaves 32
    // points more for the two columns.
    small->rows[0][0]->rawSize = {84, 14};
    small->rows[0][1]->rawSize = {104, 14};
    // A top-group row is 20 points high instead of 34. With the header strip the height is 34 + 34
    // + 34 + 20 = 122.
    small->rows[2][0]->isInTopGroup = true;
    fresh->loadData(small, true);
    fresh->loadData(small, true);
    EXPECT_EQ(recorder->reloads, before);  // never inline
    EXPECT_TRUE(fresh->hasDataRows());
    harness.pump();
    // Three reloads finish although loadData ran twice, so waiting reloads are not merged into
    // one.
    EXPECT_EQ(recorder->reloads, before + 3);
    // The header strip is one 34-point row high once the grid reloaded.
    EXPECT_EQ(fresh->idealSize(), (platform::ui::Size{220, 122}));

    // A grid gone before its reload runs does nothing.
    fresh->reloadView();
    // Drops the test's only reference while a reload is still waiting. The recorder outlives the
    // grid, so a reload that ran anyway would show in its count.
    fresh.reset();
    harness.pump();
    EXPECT_EQ(recorder->reloads, before + 3);
}

}  // namespace
