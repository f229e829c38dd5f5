// The market data source on the demo view "WEI" over the test gateway: the first load redraws
// all, the next hands the grid exactly the changed cells, a failed refresh keeps the rows, the
// timer and the market-data lock, section headers and links; and the colour of a value.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/links/F2GridLink.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"
#include "platform/ui/Label.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServices.h"
#include "tests/datagrid/MarketTestSupport.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::MarketViews;
using testgateway::ViewServices;

// Keeps what the source tells its owner, in separate lists. New data goes to updates and not to
// events, so the number of updates can be waited on whatever else is reported around it.
struct RecordingSourceDelegate : F2MarketDataSourceDelegate {
    std::vector<F2MarketDataSource::ChangedCells> updates;
    std::vector<std::string> events;
    std::vector<std::size_t> selectedSections;

    void dataSourceWillUpdate(F2MarketDataSource&) override { events.push_back("will"); }
    void dataSourceDidUpdate(F2MarketDataSource&) override { events.push_back("did"); }
    void dataSourceDidSelectSection(F2MarketDataSource&, std::size_t section) override {
        selectedSections.push_back(section);
    }
    // An empty optional asks for a full redraw and differs from a list without paths. The value is
    // copied because tests read it after the call has returned.
    void newDataAvailableInDataSource(F2MarketDataSource&, const F2MarketDataSource::ChangedCells& cells,
                                      platform::Date) override {
        updates.push_back(cells);
    }
    void dataSourceRequestCompeletedWithTimestamp(F2MarketDataSource&, platform::Date) override {
        events.push_back("complete");
    }
};

// Copies the texts out, so a snapshot stays as it was when the source later takes new rows. It is
// indexed by section, row and column, the same order as an index path.
std::vector<std::vector<std::vector<std::string>>> shownTexts(const F2MarketDataSource& source) {
    std::vector<std::vector<std::vector<std::string>>> texts;
    for (const auto& list : source.rows()) {
        auto& rows = texts.emplace_back();
        for (const auto& row : list) {
            auto& cells = rows.emplace_back();
            for (const auto& cell : row->dataCells()) cells.push_back(cell->displayString());
        }
    }
    return texts;
}

// Each test starts logged in, with the first load finished and one update recorded. Counts run on
// from there: the next load is update 2, not 1.
class MarketDataSourceTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        // The services go in before login and before the source is made, because the source asks
        // for its view on creation without a call to refreshData.
        services_ = ViewServices::install(*gateway_);
        ASSERT_TRUE(login());
        delegate_ = std::make_shared<RecordingSourceDelegate>();
        source_ = F2MarketDataSource::create(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId, delegate_);
        ASSERT_TRUE(waitForUpdates(1));
        grid_ = F2GridView::create({0, 0, 1024, 2000});
        grid_->setDataSource(source_);
    }
    void TearDown() override {
        // The source is null when SetUp stopped at the login. The timer is switched off before the
        // source is let go and the layer under it is torn down.
        if (source_) source_->setAutoRefreshEnabled(false);
        grid_.reset();
        source_.reset();
        TransactionLayerScenario::TearDown();
    }
    // n is the total since SetUp, not the number of new updates. The loading flag is checked too,
    // so that the caller goes on from a finished load and not just from a reported one. More than
    // n updates also pass; a test that needs an exact number checks it itself.
    bool waitForUpdates(std::size_t n) {
        return waitFor([&] { return delegate_->updates.size() >= n && !source_->rawData()->dataProvider()->loading(); });
    }
    // Counts from the start, the first load included, so tests compare with a number taken
    // beforehand.
    std::size_t viewRequests() const { return services_->countRequests(ViewServices::kViewAndDataFunctionId); }

    std::shared_ptr<ViewServices> services_;
    std::shared_ptr<RecordingSourceDelegate> delegate_;
    std::shared_ptr<F2MarketDataSource> source_;
    std::shared_ptr<F2GridView> grid_;
};

TEST_F(MarketDataSourceTest, FirstLoadRedrawsAllAndTheNextHandsTheGridExactlyTheChangedCells) {
    EXPECT_FALSE(delegate_->updates[0].has_value());
    auto events = delegate_->events;
    // Sorted because only the set of events is checked here, each exactly once, not the order they
    // came in.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "did", "will"}));
    EXPECT_EQ(source_->numberOfSectionsInGridView(*grid_), 3u);
    EXPECT_EQ(source_->numberOfRowsForGridView(*grid_, 2), 4u);
    EXPECT_EQ(source_->numberOfRowsForGridView(*grid_, 3), 0u);
    EXPECT_EQ(source_->numberOfColumnsForGridView(*grid_, 0), 6u);
    EXPECT_EQ(source_->numberOfHeaderRows(), 2u);
    ASSERT_TRUE(source_->lastUpdate().has_value());
    // The cells have to be laid out before the refresh, as the in-place update at the end looks
    // them up as visible cells.
    grid_->reloadData();
    grid_->layoutSubviews();

    const auto before = shownTexts(*source_);
    source_->refreshData();
    ASSERT_TRUE(waitForUpdates(2));
    const auto after = shownTexts(*source_);
    // Built by comparing the texts in section, row, column order. The source's list must match it
    // in order as well, with no path missing, extra or repeated: a change of row 1, column 2 in
    // section 0 gives {0, 1, 2}. The snapshot after the refresh must have at least the shape of
    // the one before, since it is read with the same indexes.
    std::vector<platform::ui::IndexPath> expected;
    for (std::size_t s = 0; s < before.size(); ++s)
        for (std::size_t r = 0; r < before[s].size(); ++r)
            for (std::size_t c = 0; c < before[s][r].size(); ++c)
                if (before[s][r][c] != after[s][r][c]) expected.push_back({s, r, c});
    ASSERT_TRUE(delegate_->updates[1].has_value());
    // Without a single change the comparison would hold for two empty lists and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(*delegate_->updates[1], expected);

    // The owner hands the paths to the grid, which updates those cells in place.
    grid_->reloadDataForCells(*delegate_->updates[1]);
    // No layout pass runs in between, so the new text must already be in the cell when
    // reloadDataForCells returns.
    for (const auto& path : expected) {
        auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(grid_->visibleCellAtIndexPath(path));
        ASSERT_TRUE(cell) << path.description();
        EXPECT_EQ(cell->contentLayer()->text(), after[path.indexAt(0)][path.indexAt(1)][path.indexAt(2)]);
    }
}

TEST_F(MarketDataSourceTest, FailedRefreshKeepsTheRowsAndTheirTime) {
    const auto before = shownTexts(*source_);
    const auto time = source_->lastUpdate();
    services_->scriptError(-5, "Market Data Locked");
    // waitForUpdates cannot be used for a failed refresh, which adds no update. The events are
    // counted beforehand and two more mark its end.
    const auto events = delegate_->events.size();
    source_->refreshData();
    ASSERT_TRUE(waitFor([&] { return delegate_->events.size() >= events + 2; }));  // will, did
    EXPECT_EQ(shownTexts(*source_), before);
    EXPECT_EQ(source_->lastUpdate(), time);
    EXPECT_EQ(delegate_->updates.size(), 1u);
}

TEST_F(MarketDataSourceTest, UnlockingRefreshesAtOnceAndTheTimerStaysAsTheOwnerSetIt) {
    auto locks = F2MarketDataLockManager::create(transport_);
    const auto requests = viewRequests();
    // Locking alone sends nothing; the request comes with the step from locked to acquired.
    locks->setStatus(F2MarketDataLockStatusLocked);
    EXPECT_EQ(viewRequests(), requests);
    locks->setStatus(F2MarketDataLockStatusAcquired);
    ASSERT_TRUE(waitForUpdates(2));
    EXPECT_EQ(viewRequests(), requests + 1);
    // The timer was never switched on, and unlocking must not start it. The second half checks the
    // opposite case: a timer that was on is still on after a lock and unlock.
    EXPECT_FALSE(source_->isAutoRefreshTimerRunning());

    source_->setAutoRefreshEnabled(true);
    locks->setStatus(F2MarketDataLockStatusLocked);
    locks->setStatus(F2MarketDataLockStatusAcquired);
    ASSERT_TRUE(waitForUpdates(3));
    EXPECT_TRUE(source_->isAutoRefreshTimerRunning());
}

TEST_F(MarketDataSourceTest, AutoRefreshReloadsEveryIntervalWithOneTimer) {
    source_->setAutoRefreshEnabled(true);
    // Taken after the timer is switched on, so the differences below count what the ticks bring
    // about.
    const auto requests = viewRequests();
    for (int second = 0; second < 10; ++second) ASSERT_TRUE(liveTick());
    // Switched on again halfway: a second timer would reload at 30 s as well.
    source_->setAutoRefreshEnabled(true);
    // Ten ticks and nine more make 19, one short of the interval, so nothing has been asked yet.
    // The single tick after them is the twentieth and brings the reload; switching on again at 10
    // has not restarted the count.
    for (int second = 10; second < 19; ++second) ASSERT_TRUE(liveTick());
    EXPECT_EQ(viewRequests(), requests);
    ASSERT_TRUE(liveTick());
    ASSERT_TRUE(waitForUpdates(2));
    EXPECT_EQ(viewRequests(), requests + 1);
    // Ticks 21 to 40. A second timer started at 10 would have fired at 30 and made three requests
    // instead of two.
    for (int second = 20; second < 40; ++second) ASSERT_TRUE(liveTick());
    ASSERT_TRUE(waitForUpdates(3));
    EXPECT_EQ(viewRequests(), requests + 2) << "one timer: reloads at 20 s and 40 s only";
    EXPECT_EQ(delegate_->updates.size(), 3u);

    source_->setAutoRefreshEnabled(false);
    EXPECT_FALSE(source_->isAutoRefreshTimerRunning());
    // A whole interval passes with the timer off. The wait after it already has its three updates,
    // so it only makes sure that no load is still running before the requests are counted.
    for (int second = 0; second < 20; ++second) ASSERT_TRUE(liveTick());
    ASSERT_TRUE(waitForUpdates(3));
    EXPECT_EQ(viewRequests(), requests + 2);
}

TEST_F(MarketDataSourceTest, SectionHeadersAndLinks) {
    auto header = std::dynamic_pointer_cast<F2SeeMoreTableSectionHeader>(source_->headerViewForSection(*grid_, 1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->sectionIndex(), 1);
    EXPECT_TRUE(header->showSeeMoreButton());
    EXPECT_DOUBLE_EQ(source_->heightForSectionHeader(*grid_, 1), 32);
    // The tap travels from the header through the source to the delegate and arrives with the
    // header's own section index.
    header->didTapSeeMore();
    EXPECT_EQ(delegate_->selectedSections, (std::vector<std::size_t>{1}));

    source_->setEnableSeeMore(false);
    header = std::dynamic_pointer_cast<F2SeeMoreTableSectionHeader>(source_->headerViewForSection(*grid_, 1));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->showSeeMoreButton());

    const auto section = source_->linkForGridSection(*grid_, 2);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->type(), F2GridLink::View);
    // The sections are 0 to 2, so 3 is the first one outside: it gives neither a link nor a
    // header, only null.
    EXPECT_FALSE(source_->linkForGridSection(*grid_, 3));
    EXPECT_FALSE(source_->headerViewForSection(*grid_, 3));
    const auto links = source_->linksForCellInSection(*grid_, 0, 0);
    // The order counts: the link to the security comes first and the command after it.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->type(), F2GridLink::Security);
    EXPECT_EQ(links[1]->type(), F2GridLink::Command);
    EXPECT_EQ(links[1]->name(), "Price Chart");

    // Titles are upper-cased letter by letter, accented and non-Latin letters too.
    auto sections = source_->sections();
    ASSERT_GT(sections.size(), 1u);
    // The upper-cased title can be longer than the one given, as ß turns into two letters. Accents
    // stay on their letters: é gives É and ώ gives Ώ.
    sections[1] = F2MarketDataSection::create("Marchés européens · ß · ωμέγα", sections[1]->link(), true);
    source_->setRows(source_->rows(), sections);
    header = std::dynamic_pointer_cast<F2SeeMoreTableSectionHeader>(source_->headerViewForSection(*grid_, 1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title()->text(), "MARCHÉS EUROPÉENS · SS · ΩΜΈΓΑ");

    // All rows sorted as one list: no section headers, though the heights still follow the
    // descriptions; nothing is told to the delegate.
    const auto updates = delegate_->updates.size();
    // The three sections become one list at once, without a new reply. As no update is reported, a
    // caller cannot wait for the delegate to learn of the new order.
    source_->setSortOptions({2, GridSortOptionAllRows, GridSortTypeRelativeDescending});
    EXPECT_EQ(source_->numberOfSectionsInGridView(*grid_), 1u);
    EXPECT_FALSE(source_->headerViewForSection(*grid_, 0));
    // The height does not depend on a view being there: section 0 keeps 32 while its header view
    // is null.
    EXPECT_DOUBLE_EQ(source_->heightForSectionHeader(*grid_, 0), 32);
    EXPECT_EQ(delegate_->updates.size(), updates);

    // A position outside the rows gives an empty cell of its own.
    auto outside = std::dynamic_pointer_cast<F2MarketDataGridCell>(source_->cellForRow(*grid_, 99, 0, 0));
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->contentLayer()->text().has_value());
}

// For PRICE and REAL the sign in the text decides and the number is ignored: "+1.5" with -9 is
// green. For CHANGE the number decides and the text is ignored, with 0 in amber, and
// NEGATIVE_CHANGE swaps red and green. A SECURITY stays amber whatever its text or number says.
TEST(MarketDataSourceColour, ValuesAreColouredByTypeAndSign) {
    using market_test::fixtureRow;
    struct Case {
        Column::Type type;
        const char* text;
        double value;
        platform::ui::Color expected;
    };
    const std::vector<Case> cases = {
        {Column::PRICE, "+1.5", -9, UIColorF2Theme::F2green()},
        {Column::PRICE, "-1.5", 9, UIColorF2Theme::F2red()},
        {Column::REAL, "1.5", 9, UIColorF2Theme::F2amber()},
        {Column::CHANGE, "x", -3, UIColorF2Theme::F2red()},
        {Column::CHANGE, "x", 0, UIColorF2Theme::F2amber()},
        {Column::CHANGE, "x", 2, UIColorF2Theme::F2green()},
        {Column::NEGATIVE_CHANGE, "x", -3, UIColorF2Theme::F2green()},
        {Column::NEGATIVE_CHANGE, "x", 3, UIColorF2Theme::F2red()},
        {Column::SECURITY, "+X", 3, UIColorF2Theme::F2amber()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.value));
        auto row = fixtureRow(c.type, c.text, c.value);
        EXPECT_EQ(F2MarketDataSource::textColorForDataCell(*row->dataCellAt(0)), c.expected);
    }
}

}  // namespace

namespace {

// The security details view ("QUOTE" on 149) that the quote's details screen shows: the
// security's facts, then the index and peers, which link to their quotes.
TEST_F(MarketDataSourceTest, TheSecurityDetailsViewLinksItsRelatedSecurities) {
    // A delegate of its own keeps these updates apart from those of the fixture's source, which is
    // alive as well.
    auto delegate = std::make_shared<RecordingSourceDelegate>();
    auto details = F2MarketDataSource::create(ViewServices::kDetailsViewKey, ViewServices::kApplicationId, delegate,
                                              {{ViewServices::kDetailsParameterKey, "ABC US Equity"}});
    // Spelled out because waitForUpdates looks at the fixture's source and delegate, not at these.
    ASSERT_TRUE(waitFor([&] { return !delegate->updates.empty() && !details->rawData()->dataProvider()->loading(); }));
    auto grid = F2GridView::create({0, 0, 768, 1000});
    grid->setDataSource(details);
    ASSERT_EQ(details->numberOfSectionsInGridView(*grid), 2u);
    EXPECT_EQ(details->numberOfRowsForGridView(*grid, 0), 4u);
    EXPECT_EQ(details->numberOfRowsForGridView(*grid, 1), 3u);
    EXPECT_TRUE(details->linksForCellInSection(*grid, 0, 0).empty());
    const auto peer = details->linksForCellInSection(*grid, 1, 1);
    ASSERT_EQ(peer.size(), 1u);
    const auto requests = services_->requests();
    ASSERT_FALSE(requests.empty());
    // The last request belongs to this source: the fixture's own had finished loading in SetUp and
    // has no timer running.
    EXPECT_EQ(requests.back().viewKey, "QUOTE");
    details->setAutoRefreshEnabled(false);
}

}  // namespace

namespace {

// The demo index's movers (what the quote's movers screens show): ten members, leaders then
// laggards, each linked to its quote.
TEST_F(MarketDataSourceTest, TheDemoIndexMoversLeadThenLag) {
    auto delegate = std::make_shared<RecordingSourceDelegate>();
    auto movers = F2MarketDataSource::create(MarketViews::kIndexMoversKey, MarketViews::kMarketsApplicationId, delegate);
    ASSERT_TRUE(waitFor([&] { return !delegate->updates.empty() && !movers->rawData()->dataProvider()->loading(); }));
    auto grid = F2GridView::create({0, 0, 768, 1000});
    grid->setDataSource(movers);
    ASSERT_EQ(movers->numberOfSectionsInGridView(*grid), 2u);
    ASSERT_EQ(movers->numberOfRowsForGridView(*grid, 0), 5u);
    ASSERT_EQ(movers->numberOfRowsForGridView(*grid, 1), 5u);
    const auto& rows = movers->rows();
    ASSERT_EQ(rows.size(), 2u);
    // The movers are compared by the number in cell 3, not by its shown text, where "-10" would
    // sort before "-9" as letters.
    const auto percent = [](const std::shared_ptr<Row>& row) { return row->dataCells().at(3)->numericValue(); };
    // The last row of each section is its mildest mover, so these two meet in the middle. With
    // leaders 3, 2, 1 and laggards -3, -2, -1 the checks read 1 >= -1, 3 >= 1 and -3 <= -1. Only
    // the ends are compared, not each pair of neighbours.
    EXPECT_GE(percent(rows[0].back()), percent(rows[1].back()));
    EXPECT_GE(percent(rows[0].front()), percent(rows[0].back()));
    EXPECT_LE(percent(rows[1].front()), percent(rows[1].back()));  // laggards worst first
    EXPECT_EQ(movers->linksForCellInSection(*grid, 1, 0).size(), 1u);
    movers->setAutoRefreshEnabled(false);
}

}  // namespace
