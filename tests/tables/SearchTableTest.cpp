#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/tables/F2TableView/F2SearchTableHeaderView.h"
#include "src/tables/F2TableView/F2SearchTableView.h"
#include "src/tables/F2TableView/F2SearchTableViewDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

class OverlayDelegate : public F2SearchTableViewDelegate {
public:
    void searchTableViewDidTapDisableOverlay(F2SearchTableView&) override { ++taps; }
    int taps = 0;
};

struct SearchScreen {
    explicit SearchScreen(TableScope& scope) {
        source = std::make_shared<RowsSource>(std::vector<std::size_t>{3, 30});
        source->headers = {std::string("Filings"), std::string("Older")};
        table = F2SearchTableView::create({0, 20, 320, 548});
        auto root = platform::ui::View::create({0, 0, 320, 568});
        root->addSubview(table);
        table->setDataSource(source);
        table->setDelegate(delegate);
        auto bar = platform::ui::SearchBar::create({0, 0, 320, 44});
        bar->setPlaceholder("Search filings");
        search = bar;
        filter = platform::ui::View::create({0, 0, 320, 40});
        filter->setBackgroundColor(UIColorF2Theme::F2tableViewHeaderColor());
        auto label = platform::ui::Label::create(platform::ui::Rect{10, 0, 300, 40});
        label->setText("All forms, last 30 days");
        label->setTextColor(UIColorF2Theme::F2amber());
        filter->addSubview(label);
        table->setFilterBarView(filter);
        table->setSearchBarView(search);
        scope.harness().show(root);
        table->reloadData();
        table->layoutIfNeeded();
    }
    std::shared_ptr<OverlayDelegate> delegate = std::make_shared<OverlayDelegate>();
    std::shared_ptr<RowsSource> source;
    std::shared_ptr<F2SearchTableView> table;
    std::shared_ptr<platform::ui::View> search;
    std::shared_ptr<platform::ui::View> filter;
};

}  // namespace

TEST(SearchTableTest, HeaderHoldsBothBarsAndTheFilterSlidesAway) {
    TableScope scope;
    SearchScreen screen(scope);
    auto table = screen.table;
    EXPECT_EQ(table->headerView()->frame().height(), 84);
    EXPECT_EQ(table->rectForRow(IndexPath{0, 0}).y(), 84 + 20);  // below the header and the section title
    scope.harness().savePng("tables-search-table");
    table->setFilterBarViewHidden(true);
    EXPECT_EQ(table->headerView()->frame().height(), 44);
    EXPECT_EQ(table->rectForRow(IndexPath{0, 0}).y(), 44 + 20);
    EXPECT_EQ(screen.filter->frame().maxY(), 44);  // behind the search bar
    // Setting the bar it already holds changes nothing: a bar its owner narrowed keeps its width.
    auto search = screen.search;
    const auto narrowed = platform::ui::Rect(0, search->frame().y(), 200, search->frame().height());
    search->setFrame(narrowed);
    table->setSearchBarView(search);
    table->layoutIfNeeded();
    EXPECT_EQ(search->superview(), table->headerView());
    EXPECT_EQ(search->frame(), narrowed);
}

TEST(SearchTableTest, LockedSearchBarStaysAtTheTop) {
    TableScope scope;
    SearchScreen screen(scope);
    auto table = screen.table;
    table->setSearchBarViewLocked(true);
    table->setContentOffset({0, 200});
    table->layoutIfNeeded();
    EXPECT_EQ(screen.search->frame().y(), 200);
    EXPECT_EQ(screen.filter->frame().y(), 244);
    EXPECT_EQ(table->scrollIndicatorInsets().top, 84);
    table->setContentOffset({0, -30});
    table->layoutIfNeeded();
    EXPECT_EQ(screen.search->frame().y(), 0);
}

TEST(SearchTableTest, OverlayDimsStopsScrollingAndReportsTaps) {
    TableScope scope;
    SearchScreen screen(scope);
    auto table = screen.table;
    table->setShowDisableOverlay(true);
    ASSERT_TRUE(table->disableOverlay());
    EXPECT_DOUBLE_EQ(table->disableOverlay()->alpha(), 0.8);
    EXPECT_FALSE(table->isScrollEnabled());
    scope.harness().tap(table->disableOverlay());
    EXPECT_EQ(screen.delegate->taps, 1);
    table->setShowDisableOverlay(false, true);
    scope.harness().advance(0.5);
    EXPECT_TRUE(table->disableOverlay()->isHidden());
    EXPECT_TRUE(table->isScrollEnabled());
}

TEST(SearchTableTest, TurnedTableReloadsWholeAndStripsItsHeaders) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2, 2});
    source->headers = {std::string("One"), std::string("Two")};
    auto table = F2RotatingTableView::create({0, 0, 320, 400});
    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(table);
    table->setDataSource(source);
    table->setDelegate(std::make_shared<tables_test::RecordingDelegate>());
    scope.harness().show(root);
    table->reloadData();
    table->orientation = 1;
    source->rows = {3, 1};
    table->reloadSections({0}, platform::ui::TableViewRowAnimation::Fade);  // would not match the counts otherwise
    EXPECT_EQ(table->numberOfRows(0), 3u);
    auto header = std::dynamic_pointer_cast<F2TableViewSectionHeader>(table->headerViewForSection(0));
    ASSERT_TRUE(header);
    auto first = table->rectForRow(IndexPath{0, 0});
    table->setNeedsLayout();
    table->layoutIfNeeded();
    auto strip = header->frame();
    EXPECT_NEAR(strip.x(), 300, 1e-9);
    EXPECT_NEAR(strip.y(), first.y(), 1e-9);
    EXPECT_NEAR(strip.width(), 20, 1e-9);
    EXPECT_NEAR(strip.height(), first.height(), 1e-9);
}
