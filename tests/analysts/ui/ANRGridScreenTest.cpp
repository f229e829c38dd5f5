// The analyst grid screen over the demo analyst list: the header taps (sort screen, tooltip),
// the row commands it follows, and the panel that slides with the scrolling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/analysts/ui/F2ANRDataGridDataProvider.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/datagrid/F2DataGridController.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;

// Records the grid links it is asked to open; opens nothing.
class LinkRecorder : public F2ANRMonSvViewController {
public:
    using F2ANRMonSvViewController::F2ANRMonSvViewController;
    std::shared_ptr<platform::ui::ViewController> gridLinkViewControllerWithLayout(const std::string& layout, const std::string& grid) override {
        asked.push_back(layout + " " + grid);
        return nullptr;
    }
    std::vector<std::string> asked;
};

class ANRGridScreenTest : public AnalystsScreenScenario {
protected:
    std::shared_ptr<LinkRecorder> open(bool withPanel = false, std::string layout = "LANDING", std::string gridId = "LANDING",
                                       std::optional<std::vector<F2MonSvOption>> options = std::nullopt) {
        F2MonSvGridViewController::Init init;
        init.title = "Analyst Recommendations";
        init.componentID = "ANR";
        init.security = "ABC US Equity";
        init.layoutID = layout;
        init.gridID = gridId;
        init.gridOptions = std::move(options);
        auto screen = F2MonSvGridViewController::create<LinkRecorder>(context_, std::move(init));
        if (withPanel) {
            auto panel = platform::ui::View::create({0, 0, 320, 60});
            panel->setBackgroundColor(UIColorF2Theme::F2gray6());
            screen->setAccessoryView(panel);
            screen->setAccessoryViewHeight(60);
        }
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        harness_->pump();
        EXPECT_TRUE(waitUntil([&] { return screen->sortedData() && screen->dataGrid()->gridView(); }));
        harness_->pump();
        return screen;
    }
    // A header cell of row 0 as the grid shows it.
    std::shared_ptr<F2TableGridHeaderCell> header(LinkRecorder& screen, std::size_t column) {
        auto provider = screen.dataGrid()->dataGridController()->dataProvider();
        return provider->cellForHeaderColumn(*screen.dataGrid()->gridView(), column, 0);
    }
    // The header cell of row 0 on screen, else one made for the column.
    std::shared_ptr<F2TableGridHeaderCell> shownHeader(LinkRecorder& screen, std::size_t column) {
        std::function<std::shared_ptr<F2TableGridHeaderCell>(const std::shared_ptr<platform::ui::View>&)> find =
            [&](const std::shared_ptr<platform::ui::View>& v) -> std::shared_ptr<F2TableGridHeaderCell> {
            auto cell = std::dynamic_pointer_cast<F2TableGridHeaderCell>(v);
            if (cell && cell->colNumber() == column && cell->rowNumber() == 0 && cell->textLabel()) return cell;
            for (const auto& sub : v->subviews())
                if (auto found = find(sub)) return found;
            return nullptr;
        };
        if (auto cell = find(screen.dataGrid()->gridView())) return cell;
        auto cell = header(screen, column);
        cell->setColNumber(static_cast<std::uint32_t>(column));
        return cell;
    }
    // A person's tap on the header cell as the grid shows it: through the grid view and its data
    // provider to the screen.
    // A column off to the right is first scrolled into view, as a person would.
    void tapHeader(LinkRecorder& screen, std::size_t column) {
        auto grid = screen.dataGrid()->gridView();
        grid->setContentOffset({0, grid->contentOffset().y});
        grid->layoutIfNeeded();
        auto cell = shownHeader(screen, column);
        ASSERT_TRUE(cell->window()) << "header " << column << " is not on screen";
        const double right = cell->frame().maxX() - grid->contentOffset().x;
        if (right > grid->bounds().width()) {
            harness_->scroll(std::static_pointer_cast<platform::ui::View>(grid), {right - grid->bounds().width(), 0});
            grid->layoutIfNeeded();
            cell = shownHeader(screen, column);
        }
        harness_->tap(cell);
        harness_->pump();
    }
    // The grid telling the screen of a header selection while a popover or a hint is up (either
    // keeps a person's tap away from the header).
    void headerSelected(LinkRecorder& screen, std::size_t column) {
        auto cell = shownHeader(screen, column);
        screen.didSelectHeaderCell(*screen.dataGrid()->gridView(), *cell);
        harness_->pump();
    }
    void closeSortScreen(LinkRecorder& screen) {
        if (screen.sortViewController()) screen.sortOptionsViewControllerDidCancel(*screen.sortViewController());
        harness_->pump();
    }
};

TEST_F(ANRGridScreenTest, HeaderTapsOpenTheSortScreenOrTheTooltip) {
    auto screen = open();
    ASSERT_EQ(screen->sortedData()->dataRows(), 8);
    ASSERT_EQ(screen->sortedData()->headerRows(), 2);  // the titles and the pinned "Consensus"
    for (const char* name : {"Return", "1 yr rtn", "BARR", "benchmark", "OutPerform"})
        EXPECT_TRUE(F2ANRMonSvViewController::isNonSortableColumn(name)) << name;
    EXPECT_FALSE(F2ANRMonSvViewController::isNonSortableColumn("RECOMMENDATION"));

    struct Case {
        std::size_t column;
        bool opens;
        std::int32_t type;
    };
    // FIRM ascending, Date descending, 1 YR RTN and BARR none.
    for (const Case& c : {Case{0, true, 2}, Case{5, true, 3}, Case{6, false, 0}, Case{7, false, 0}, Case{4, true, 2}}) {
        SCOPED_TRACE(c.column);
        tapHeader(*screen, c.column);
        ASSERT_EQ(static_cast<bool>(screen->sortViewController()), c.opens);
        if (c.opens) {
            EXPECT_EQ(screen->sortViewController()->sortOptions().sortColumn, static_cast<int>(c.column));
            EXPECT_EQ(screen->sortViewController()->sortOptions().sortOption, 2);
            EXPECT_EQ(screen->sortViewController()->sortOptions().sortType, c.type);
        }
        closeSortScreen(*screen);
    }
    // An applied sort is remembered for its column, drawn by the arrow, and kept by a refresh.
    tapHeader(*screen, 5);
    screen->sortOptionsViewControllerDidApplySortOptions(*screen->sortViewController(), {5, 2, 2});
    harness_->pump();
    EXPECT_FALSE(screen->sortViewController());
    EXPECT_EQ(screen->cachedSortTypeForColumn(5), 2);
    auto provider = std::dynamic_pointer_cast<F2ANRDataGridDataProvider>(screen->dataGrid()->dataGridController()->dataProvider());
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->sortOptions().sortType, 2);
    tapHeader(*screen, 5);
    EXPECT_EQ(screen->sortViewController()->sortOptions().sortType, 2);
    closeSortScreen(*screen);
    // (That a refresh keeps the order is checked on its own below.)
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-grid-screen-phone-sorted.png");

    // The untitled rating header: one tooltip, closing 5 s after the last tap.
    tapHeader(*screen, 3);
    ASSERT_TRUE(screen->tooltipView());
    EXPECT_EQ(screen->tooltipView()->subviews().size(), 1u);
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-grid-screen-phone-tooltip.png");
    harness_->advance(3);
    headerSelected(*screen, 3);  // the hint's container is over the header now
    EXPECT_EQ(screen->tooltipView()->subviews().size(), 1u);
    harness_->advance(4);
    EXPECT_EQ(screen->tooltipView()->subviews().size(), 1u);
    harness_->advance(1.5);
    EXPECT_TRUE(screen->tooltipView()->subviews().empty());
    EXPECT_TRUE(screen->tooltipView()->isHidden());
}

TEST_F(ANRGridScreenTest, RowCommandsFollowOnlyTheComponentsLinks) {
    auto screen = open();
    struct Case {
        const char* name;
        std::function<void(LinkRecorder&)> command;
        const char* asked;  // null: nothing asked
    };
    const Case cases[] = {
        {"the list form", [](auto& s) { s.performControllerCommandArgs({"ANR", "ANALYST_COVERAGE", "COVERAGE|1101", "Harbor Lane"}); },
         "ANALYST_COVERAGE COVERAGE|1101"},
        {"another component's case is refused", [](auto& s) { s.performControllerCommandArgs({"anr", "ANALYST_COVERAGE", "COVERAGE|1101"}); },
         nullptr},
        {"a list without a grid id", [](auto& s) { s.performControllerCommandArgs({"ANR", "ANALYST_COVERAGE", ""}); }, nullptr},
        {"a list of the command alone", [](auto& s) { s.performControllerCommandArgs({"ANR"}); }, nullptr},
        {"one string of three pieces, whatever the first", [](auto& s) { s.performControllerCommand("[ 'XYZ', 'LANDING' ,\n'HIST|3' ]"); },
         "LANDING HIST|3"},
        {"one string of a security", [](auto& s) { s.performControllerCommand("ABC US Equity Q"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->asked.clear();
        c.command(*screen);
        if (c.asked) {
            EXPECT_EQ(screen->asked, std::vector<std::string>{c.asked});
        } else {
            EXPECT_TRUE(screen->asked.empty());
        }
    }
    EXPECT_EQ(F2ANRMonSvViewController::commandPieces(" a ,, b]'c[ "), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ANRGridScreenTest, ThePanelSlidesWithTheScrolling) {
    auto screen = open(true);
    auto grid = screen->dataGrid()->gridView();
    ASSERT_TRUE(screen->accessoryContainer() && screen->gridContainer());
    ASSERT_TRUE(waitUntil([&] { return screen->observesGridContentOffset(); }));
    const double top = screen->gridContainer()->frame().minY();
    ASSERT_DOUBLE_EQ(top, 60);
    // Up by less than the panel: panel and grid move together, the rows stay.
    grid->setContentOffset({0, 25});
    EXPECT_DOUBLE_EQ(screen->gridContainer()->frame().minY(), 35);
    EXPECT_DOUBLE_EQ(screen->accessoryContainer()->frame().maxY(), 35);
    EXPECT_DOUBLE_EQ(grid->contentOffset().y, 0);
    // On past the panel: it is gone and only the rest scrolls the rows.
    grid->setContentOffset({0, 50});
    EXPECT_DOUBLE_EQ(screen->gridContainer()->frame().minY(), 0);
    // Pulled down, the panel comes back first.
    grid->setContentOffset({0, -20});
    EXPECT_DOUBLE_EQ(screen->gridContainer()->frame().minY(), 20);
    EXPECT_DOUBLE_EQ(grid->contentOffset().y, 0);
    // Without sliding, scrolling leaves the container where it is.
    screen->setHidesAccessoryViewOnScroll(false);
    grid->setContentOffset({0, 15});
    EXPECT_DOUBLE_EQ(screen->gridContainer()->frame().minY(), 20);
}

TEST_F(ANRGridScreenTest, AnAnalystsCoverageInSectorsWithItsInactiveRowsOnRequest) {
    auto coverage = open(false, "ANALYST_COVERAGE", "COVERAGE|1101");
    auto& data = *coverage->sortedData();
    EXPECT_EQ(data.numberOfSections(), 2u);  // Technology, Financials
    EXPECT_EQ(data.numberOfRowsForGridView(nullptr, 0) + data.numberOfRowsForGridView(nullptr, 1), 4u);
    EXPECT_EQ(data.dataForDataCellAtRow(data.originalRowNumberForRow(0, 0), 0)->stringValue, "ABC US");
    auto first = data.dataForDataCellAtRow(data.originalRowNumberForRow(0, 0), 1);
    EXPECT_EQ(first->stringValue, "ABC Corp");
    EXPECT_EQ(first->parseKey, "ABC US Equity");
    coverage->performControllerCommandArgs({"ANR", "ANALYST_RECOMMENDATIONS", "HISTORY|1101|ABC US Equity"});
    EXPECT_EQ(coverage->asked, std::vector<std::string>{"ANALYST_RECOMMENDATIONS HISTORY|1101|ABC US Equity"});

    auto all = open(false, "ANALYST_COVERAGE", "COVERAGE|1101",
                    std::vector<F2MonSvOption>{F2MonSvOption("show_inactive", F2MonSvOptionValueTypeBool, {platform::Value(true)})});
    auto& everything = *all->sortedData();
    EXPECT_EQ(everything.numberOfRowsForGridView(nullptr, 0) + everything.numberOfRowsForGridView(nullptr, 1), 5u);
    EXPECT_NE(monitor_->requestsOfKind("gridDetails").back().find("show_inactive"), std::string::npos);
}

class ANRGridScreenPadTest : public ANRGridScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ANRGridScreenPadTest, TheSortScreenIsAPopoverThatAnotherHeaderSelectionOrATapBesideCloses) {
    auto screen = open(false, "ANALYST_COVERAGE", "COVERAGE|1101",
                       std::vector<F2MonSvOption>{F2MonSvOption("show_inactive", F2MonSvOptionValueTypeBool, {platform::Value(true)})});
    tapHeader(*screen, 3);  // "As of": descending first
    ASSERT_TRUE(screen->sortViewController());
    EXPECT_EQ(screen->sortViewController()->sortOptions().sortType, 3);
    screen->sortOptionsViewControllerDidApplySortOptions(*screen->sortViewController(), {3, 2, 3});
    harness_->pump();
    tapHeader(*screen, 0);
    ASSERT_TRUE(screen->sortViewController());
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-grid-screen-pad-sort-popover.png");
    headerSelected(*screen, 0);
    EXPECT_FALSE(screen->sortViewController());
    // A tap beside the popover closes it too, and the next header tap opens the screen again.
    tapHeader(*screen, 0);
    ASSERT_TRUE(screen->sortViewController());
    harness_->tap(harness_->find(ViewQuery::kindOf("PopoverOverlayView")));
    harness_->pump();
    EXPECT_FALSE(screen->sortViewController());
    tapHeader(*screen, 0);
    EXPECT_TRUE(screen->sortViewController());
}

// A refresh sorts the new grid as the user last asked: its rows come in the applied order, not the
// order the server sends.
TEST_F(ANRGridScreenTest, ARefreshedGridKeepsTheAppliedOrder) {
    auto screen = open();
    auto order = [&] {
        std::vector<std::string> rows;
        auto& data = *screen->sortedData();
        for (int row = 0; row < data.dataRows(); ++row) {
            std::string text;
            for (int column : {0, 5}) text += data.dataForDataCellAtRow(row, column)->stringValue.value_or("") + "|";
            rows.push_back(text);
        }
        return rows;
    };
    const auto sent = order();
    tapHeader(*screen, 5);
    ASSERT_TRUE(screen->sortViewController());
    screen->sortOptionsViewControllerDidApplySortOptions(*screen->sortViewController(), {5, 2, 2});
    harness_->pump();
    const auto sorted = order();
    ASSERT_NE(sorted, sent);  // the date order is not the server's
    const auto* before = screen->sortedData().get();
    screen->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return screen->sortedData().get() != before; }));
    harness_->pump();
    EXPECT_EQ(order(), sorted);
}

}  // namespace
