// The older portfolio grid controller with a test host: heading, totals, exceptions, sorting from
// the header's sheet, flashing of changed cells, widths, and taps turned into drill-downs and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/markets/Monitors/HeadingCellInfo.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/ViewControllers/F2PrtViewLibGridController.h"
#include "src/portfolios/ui/ViewControllers/ViewLibGridControllerDelegate.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "platform/ui/Button.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "src/uihelpers/MessageViews/F2RotateMessageView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/portfolios/PortfolioFixture.h"

namespace {

namespace ui = platform::ui;
using prt_test::basicRow;
using prt_test::FixtureColumn;
using prt_test::fixtureTable;

// A host: the grid goes into its view; drills and links are recorded.
class Host : public ViewLibGridControllerDelegate {
public:
    // Shares ownership of the view, so the host can add the grid to it for as long as the host
    // lives.
    explicit Host(std::shared_ptr<ui::View> view) : view_(std::move(view)) {}
    void showGridView(const std::shared_ptr<KXTableGrid>& grid) override { view_->addSubview(grid); }
    void hideGridView(const std::shared_ptr<KXTableGrid>& grid) override { grid->removeFromSuperview(); }
    void viewLibContentDidChange() override { ++changes; }
    bool handleLink(const std::shared_ptr<Link>& link) override {
        // A null link is recorded as "?", which makes it visible in the assertions instead of
        // crashing the host.
        links.push_back(link ? link->target() + ";" + link->linkValue() : "?");
        return true;
    }
    // This is the index among the rows on screen, not the row id: "Tech" is recorded as 1 although
    // its id is 2.
    void drillInToRowIndex(std::int32_t index) override { drills.push_back(index); }
    int changes = 0;
    std::vector<std::string> links;
    std::vector<int> drills;

private:
    std::shared_ptr<ui::View> view_;
};

std::vector<FixtureColumn> columns() {
    // The added column gets index 6, after the six basic ones. The sort requests below use that
    // table index.
    auto columns = prt_test::basicColumns();
    columns.push_back({"Chg", "Change", Column::CHANGE});
    return columns;
}

std::shared_ptr<TableDataModel> table(const std::string& abcChange) {
    std::vector<prt_test::FixtureRow> rows = {basicRow("Totals", "300", 0, 1), basicRow("Tech", "200", 1, 2),
                                              basicRow("ZZZ CORP", "150", 2, 3, "0", "ZZZ US Equity"),
                                              basicRow("AAA CORP", "50", 2, 4, "0", "AAA US Equity"), basicRow("Banks", "100", 1, 5),
                                              basicRow("BNK", "100", 2, 6, "1", "BNK US Equity")};
    const char* changes[] = {"0", "0", "-9", "5", "0", "0"};
    // Row 2, ZZZ CORP, takes the argument as its change and the other rows keep fixed values, so
    // two tables can differ in one cell.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].cells.push_back(i == 2 ? abcChange : changes[i]);
    return fixtureTable(columns(), rows);
}

class OlderGridTest : public ::testing::TestWithParam<bool> {
protected:
    // The theme is in place before the controller is made, and the delegate is set before any
    // table is loaded, so the host receives the grid and its messages from the first load on.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(GetParam() ? testing_support::ScreenHarness::Options::pad()
                                                                               : testing_support::ScreenHarness::Options::phone());
        KXTheme::setTheme(F2Theme::create());
        root_ = ui::View::create({0, 0, 320, 480});
        host_ = std::make_shared<Host>(root_);
        grid_ = F2PrtViewLibGridController::create({0, 0, 320, 480}, 154);
        grid_->setDelegate(host_);
        state_ = PrtViewState::create();
        window_ = harness_->show(root_);
    }
    void TearDown() override {
        // A failed fatal check can leave a test between opening a sheet and dismissing it. The
        // visible sheet is found through a static call and would still be there for the next test.
        if (auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        grid_.reset();
        window_.reset();
        // The theme is global, so it is taken away here to keep one test's theme from reaching the
        // next. The harness goes last because the window came from it.
        KXTheme::setTheme(nullptr);
        harness_.reset();
    }
    // The state gets the table first, since the grid reads its rows from the state. Pumping
    // afterwards lets pending interface work finish before a test looks at the cells.
    void load(const std::shared_ptr<TableDataModel>& model) {
        state_->setTableDataModel(model);
        grid_->loadDataFromViewState(state_, model);
        harness_->pump();
    }
    // Row 0 is the heading, so the controller's data row n sits at grid row n + 1. A missing cell
    // gives "-", so the comparison fails without a null dereference.
    std::string text(int column, int row) {
        auto cell = grid_->grid()->cellAtIndex(column, row);
        return cell ? cell->label()->text() : "-";
    }
    // A person's tap on the grid's cell at a column and row.
    void tap(int column, int row) {
        auto cell = grid_->grid()->cellAtIndex(column, row);
        // A fatal check in a helper ends only the helper; the test that called it carries on.
        ASSERT_TRUE(cell) << column << "," << row;
        harness_->tap(cell);
        harness_->pump();
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<ui::View> root_;
    std::shared_ptr<Host> host_;
    std::shared_ptr<F2PrtViewLibGridController> grid_;
    std::shared_ptr<PrtViewState> state_;
    std::shared_ptr<ui::Window> window_;
};

TEST_P(OlderGridTest, HeadingTotalsExceptionsAndWidths) {
    load(table("-9"));
    EXPECT_TRUE(grid_->modelLoaded());
    EXPECT_EQ(host_->changes, 1);
    EXPECT_EQ(grid_->headingRows(), 1);
    EXPECT_EQ(grid_->rows(), 3);  // the total and the two groups
    EXPECT_EQ(grid_->totalsRowIndex(), 0);
    EXPECT_EQ(grid_->exceptionCount(), 1u);
    auto& grid = *grid_->grid();
    // One heading row, three data rows, and two for the exceptions: their title at row 4 and BNK
    // at row 5.
    EXPECT_EQ(grid_->numberOfRowsForTableGrid(grid), 1 + 3 + 2);
    EXPECT_EQ(grid_->numberOfColumnsForTableGrid(grid), 3);  // name, value, change; the hidden ones not
    EXPECT_EQ(text(0, 0), "NAME");
    EXPECT_EQ(text(0, 4), "EXCEPTIONS");
    EXPECT_EQ(text(0, 5), "BNK");
    // The columns fill the grid.
    double total = 0;
    for (int c = 0; c < 3; ++c) total += grid_->tableGridWidthForColumn(grid, c);
    EXPECT_NEAR(total, 320, 2);
    // Column 9 does not exist and gets a width of 100 instead of an out-of-range read.
    EXPECT_EQ(grid_->tableGridWidthForColumn(grid, 9), 100);
    // The totals row takes the totals colours only with the option; its title is upper case either way.
    const auto theme = KXTheme::theme();
    // Looks at grid row 1, the first row under the heading. Both background and text colour must
    // match, and a cell with no background set does not count.
    const auto totalsLook = [&](int column) {
        auto cell = grid_->grid()->cellAtIndex(column, 1);
        return cell && cell->backgroundColor() == std::optional<ui::Color>(theme->bgColorForCellStyleTotals()) &&
               cell->label()->textColor() == theme->colorForCellStyleTotals();
    };
    EXPECT_FALSE(totalsLook(0));
    EXPECT_FALSE(totalsLook(1));
    grid_->setReplaceRedundantTitleWithTotals(true);
    // The table is loaded again after the option is switched on, so the cells are filled with it
    // in force.
    load(table("-9"));
    EXPECT_EQ(text(0, 1), "TOTALS");
    EXPECT_TRUE(totalsLook(0));
    EXPECT_TRUE(totalsLook(1));
    // Row 2 is the first group, which must keep its ordinary look next to the coloured totals.
    EXPECT_FALSE(grid_->grid()->cellAtIndex(1, 2)->backgroundColor() == std::optional<ui::Color>(theme->bgColorForCellStyleTotals()));
    // The suffix gives each of the two parameter runs its own picture.
    harness_->savePng(std::string("portfolio-older-grid") + (GetParam() ? "-pad" : "-phone"), *root_);
}

TEST_P(OlderGridTest, SortingFlashingAndTaps) {
    // Set before loading: id 2 lies within the table's six rows, so the path survives and the grid
    // opens inside the group.
    state_->drillPath_ = {1, 2};  // inside "Tech": its positions
    load(table("-9"));
    ASSERT_EQ(grid_->rows(), 3);
    // The header's sheet: ascending, descending, and "Remove current sort" only while sorted.
    tap(0, 0);
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& button : sheet->buttons()) titles.push_back(button->button()->currentTitle());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Remove current sort"), 0);
    // Closed by hand, because the sorts below are requested from the controller directly and not
    // through the sheet's buttons.
    sheet->dismissAnimated(false);
    // Each step turns the order the previous one left, the parent first throughout.
    grid_->requestSortOnColumnIndex(0, true);  // texts ascending: AAA before ZZZ
    harness_->pump();
    EXPECT_EQ(text(0, 1), "TECH");
    EXPECT_EQ(text(0, 2), "AAA CORP");
    EXPECT_EQ(text(0, 3), "ZZZ CORP");
    grid_->requestSortOnColumnIndex(0, false);  // texts descending: ZZZ before AAA
    harness_->pump();
    EXPECT_EQ(text(0, 1), "TECH");
    EXPECT_EQ(text(0, 2), "ZZZ CORP");
    EXPECT_EQ(text(0, 3), "AAA CORP");
    // The index is that of the table's column. On screen the change is the third column, but in
    // the table it is number 6.
    grid_->requestSortOnColumnIndex(6, false);  // change descending: 5 first
    harness_->pump();
    EXPECT_EQ(text(0, 2), "AAA CORP");
    grid_->requestSortOnColumnIndex(6, true);  // change ascending: -9 first
    harness_->pump();
    EXPECT_EQ(text(0, 2), "ZZZ CORP");
    EXPECT_EQ(text(0, 3), "AAA CORP");
    // A new view state while sorted shows its own rows, sorted again: ZZZ's change is now 7.
    load(table("7"));
    // Still ascending by change, so 5 comes before 7 and AAA CORP moves up. The sort outlives the
    // table it was requested on.
    EXPECT_EQ(text(0, 2), "AAA CORP");
    EXPECT_EQ(text(0, 3), "ZZZ CORP");
    // The change is the last visible column, index 3 - 1 = 2. Reading its cell shows that the
    // value moved along with the name.
    EXPECT_EQ(text(grid_->numberOfColumnsForTableGrid(*grid_->grid()) - 1, 3), "7");
    load(table("-9"));
    // A plain descending order would put 5 before -9. Type 3 ignores the sign, and 9 goes before
    // 5.
    EXPECT_TRUE(F2PrtViewLibGridController::rowInfoBefore(RowInfo(table("-9")->rows()[2]), RowInfo(table("-9")->rows()[3]), {6, 1, 3}));
    tap(0, 0);
    sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    titles.clear();
    for (const auto& button : sheet->buttons()) titles.push_back(button->button()->currentTitle());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Remove current sort"), 1);
    sheet->dismissAnimated(false);
    // Takes the sort away so that the tables below appear in their own order and the taps hit
    // known rows.
    grid_->removeSort();

    // A flat portfolio shown whole, again with one changed value: only that cell is marked.
    const auto flat = [](const std::string& change) {
        // The positions sit directly under the total, so the top level shows every row of the
        // table.
        std::vector<prt_test::FixtureRow> rows = {basicRow("Totals", "200", 0, 1), basicRow("ZZZ CORP", "150", 1, 2, "0", "ZZZ US Equity"),
                                                  basicRow("AAA CORP", "50", 1, 3, "0", "AAA US Equity")};
        rows[0].cells.push_back("0");
        rows[1].cells.push_back(change);
        rows[2].cells.push_back("5");
        return fixtureTable(columns(), rows);
    };
    state_->drillPath_.clear();
    load(flat("-9"));
    // The first load only provides the values to compare with. This one differs in a single cell,
    // the change in row 1.
    load(flat("-7"));
    // Read after the second load, because the marks sit on the cells of the newer table.
    const auto& rows = state_->tableDataModel_->rows();
    EXPECT_NE(rows[1]->dataCellAt(6)->updated(), 0);
    EXPECT_EQ(rows[2]->dataCellAt(6)->updated(), 0);
    state_->drillPath_ = {1, 2};
    load(table("-7"));

    // A position's tap hands its link to the host; the parent row is not a drill-down at this level.
    tap(0, 2);
    // Grid row 2 is data row 1, the first position under "Tech". With the sort removed that is ZZZ
    // CORP again.
    ASSERT_EQ(host_->links.size(), 1u);
    EXPECT_NE(host_->links[0].find("ZZZ US Equity"), std::string::npos);
    state_->drillPath_ = {1};
    load(table("-7"));
    tap(0, 2);  // "Tech"
    // The whole list is compared, which also shows that the earlier tap on a position recorded no
    // drill-down.
    EXPECT_EQ(host_->drills, std::vector<int>{1});
}

TEST_P(OlderGridTest, TheTurnMessageLeavesOnceTheTurnIsOver) {
    load(table("-9"));
    grid_->didRotateFromInterfaceOrientation(ui::InterfaceOrientation::Portrait);  // nothing shown: nothing to hide
    EXPECT_FALSE(grid_->rotateMessageView());
    grid_->showRotateMessageViewAnimated(false);
    harness_->pump();
    // Keeps its own pointer to the message, so its superview can still be checked once the
    // controller has let it go.
    const auto message = grid_->rotateMessageView();
    ASSERT_TRUE(message);
    ASSERT_TRUE(message->superview());
    grid_->didRotateFromInterfaceOrientation(ui::InterfaceOrientation::Portrait);
    harness_->pump();
    EXPECT_FALSE(message->superview());
    EXPECT_FALSE(grid_->rotateMessageView());
}

// Runs every test twice, false for the phone and true for the pad, and puts the device in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Idioms, OlderGridTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
