// The market view loader against the test gateway's demo views: the first load redraws all, the
// next lists exactly the cells whose text changed, a failure keeps the rows, and parameters reach
// the server.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Thread.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2MarketsRawDataDelegate.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::MarketViews;
using testgateway::ViewServices;

// Both lists only grow, in call order, so a test compares sizes before and after a load or looks
// at the last entry. Updates and outcomes are kept apart because a failed load adds an outcome but
// no update.
struct RecordingRawDataDelegate : F2MarketsRawDataDelegate {
    struct Update {
        // No value means that everything has to be redrawn. An empty list is different: the loads
        // were compared and no text had changed.
        F2MarketsRawData::ChangedCells changed;
        bool onMainThread = false;
    };
    std::vector<Update> updates;
    std::vector<std::string> outcomes;  // "complete", "cached", "failed <code> <domain>"

    void marketDataUpdatedDataCells(F2MarketsRawData&, const F2MarketsRawData::ChangedCells& changed,
                                    platform::Date) override {
        // The thread is asked for inside the callback, since the call is long over when a test
        // reads the record.
        updates.push_back({changed, platform::isMainThread()});
    }
    void marketDataRequestCompeletedWithTimestamp(F2MarketsRawData&, platform::Date) override {
        outcomes.push_back("complete");
    }
    void marketDataRequestCachedWithTimestamp(F2MarketsRawData&, platform::Date) override { outcomes.push_back("cached"); }
    void marketDataRequestFailedWithError(F2MarketsRawData&, const platform::Error& error) override {
        // The reason text travels in the domain, so a scripted "Market Data Locked" is recorded as
        // "failed 0 Market Data Locked".
        outcomes.push_back("failed " + std::to_string(error.code) + " " + error.domain);
    }
};

using Texts = std::vector<std::vector<std::vector<std::string>>>;

// Copies the texts out, indexed by list, row and cell, so a snapshot taken before a load can still
// be compared after the loader has replaced its rows.
Texts textsOf(const F2MarketsRawData::RowLists& lists) {
    Texts texts;
    for (const auto& list : lists) {
        auto& rows = texts.emplace_back();
        for (const auto& row : list) {
            auto& cells = rows.emplace_back();
            for (const auto& cell : row->dataCells()) cells.push_back(cell->displayString());
        }
    }
    return texts;
}

class MarketRawDataGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        // The base SetUp has to run first because gateway_ is used here, and the services are in
        // place before the login.
        services_ = ViewServices::install(*gateway_);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a login
        // or with a null delegate_.
        ASSERT_TRUE(login());
        delegate_ = std::make_shared<RecordingRawDataDelegate>();
    }
    void TearDown() override {
        // The fixture lets go of its loader before the base class takes the transaction layer
        // down.
        rawData_.reset();
        TransactionLayerScenario::TearDown();
    }

    // Calling this again swaps the loader but keeps delegate_, so records from the earlier loader
    // stay in the lists.
    void open(const std::string& viewKey, std::int32_t appId, std::map<std::string, std::string> initial = {}) {
        rawData_ = F2MarketsRawData::create(viewKey, appId, std::move(initial));
        rawData_->setDelegate(delegate_);
    }
    // Reloads and waits until the outcome of that load is in.
    bool load() {
        // Counted before the reload starts, so an outcome reported during reloadData itself is
        // noticed too.
        const auto before = delegate_->outcomes.size();
        rawData_->reloadData();
        // A failure is an outcome as well, so true does not mean success; tests check
        // outcomes.back() for that. Waiting for loading() to end lets the next reload start from
        // an idle provider.
        return waitFor([&] { return delegate_->outcomes.size() > before && !rawData_->dataProvider()->loading(); });
    }

    std::shared_ptr<ViewServices> services_;
    std::shared_ptr<RecordingRawDataDelegate> delegate_;
    std::shared_ptr<F2MarketsRawData> rawData_;
};

TEST_F(MarketRawDataGatewayTest, WorldIndicesFirstLoadRedrawsAllAndTheNextListsTheChangedCells) {
    open(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId);
    ASSERT_TRUE(load());
    ASSERT_EQ(delegate_->updates.size(), 1u);
    // There are no earlier rows to compare with, so the first load reports no list.
    EXPECT_FALSE(delegate_->updates[0].changed.has_value());
    EXPECT_TRUE(delegate_->updates[0].onMainThread);
    EXPECT_EQ(delegate_->outcomes.back(), "complete");

    ASSERT_TRUE(rawData_->sections().has_value());
    std::vector<std::string> titles;
    for (const auto& section : *rawData_->sections()) {
        EXPECT_TRUE(section->isVisible());
        titles.push_back(section->title().value_or("-"));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Americas", "Europe", "Asia/Pacific"}));
    EXPECT_EQ(rawData_->sections()->at(1)->link(), "view:WEI_EUROPE;Europe");
    // Taken before the second load, which replaces the rows.
    const Texts first = textsOf(rawData_->rows());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1][0][0], "UK 100");
    EXPECT_EQ(rawData_->rows()[0][0]->links().at(0), "security:USLC Index;");

    ASSERT_TRUE(load());
    ASSERT_EQ(delegate_->updates.size(), 2u);
    const auto& changed = delegate_->updates[1].changed;
    ASSERT_TRUE(changed.has_value());
    // Without this check, two empty lists would satisfy the comparison below and prove nothing.
    EXPECT_FALSE(changed->empty());
    // Exactly the cells whose text differs, nothing more.
    const Texts second = textsOf(rawData_->rows());
    // Filled by section, then row, then column. Vector equality compares positions too, so the
    // loader has to report its changes in this same order.
    std::vector<platform::ui::IndexPath> expected;
    for (std::size_t s = 0; s < first.size(); ++s)
        for (std::size_t r = 0; r < first[s].size(); ++r)
            for (std::size_t c = 0; c < first[s][r].size(); ++c)
                if (first[s][r][c] != second[s][r][c]) expected.push_back({s, r, c});
    EXPECT_EQ(*changed, expected);
    EXPECT_EQ(services_->marketViewSteps(MarketViews::kWorldIndicesKey), 2);
}

TEST_F(MarketRawDataGatewayTest, FailedLoadKeepsTheRowsAndReportsTheTypeAndReason) {
    open(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId);
    ASSERT_TRUE(load());
    const Texts before = textsOf(rawData_->rows());
    services_->scriptError(-5, "Market Data Locked");
    // Still true here, because the scripted failure counts as an outcome.
    ASSERT_TRUE(load());
    EXPECT_EQ(delegate_->outcomes.back(), "failed 0 Market Data Locked");
    // The one update comes from the first load; the failed one must not ask for a redraw.
    EXPECT_EQ(delegate_->updates.size(), 1u);
    EXPECT_EQ(textsOf(rawData_->rows()), before);

    // A clearing reload makes the next load a first one again.
    const auto updates = delegate_->updates.size();
    rawData_->reloadDataClearingOldData(true);
    // The rows are gone as soon as the call returns, before a reply is awaited.
    EXPECT_TRUE(rawData_->rows().empty());
    // Waits for the update rather than the outcome, as its change list is what gets inspected
    // next.
    ASSERT_TRUE(waitFor([&] { return delegate_->updates.size() > updates; }));
    EXPECT_FALSE(delegate_->updates.back().changed.has_value());
}

TEST_F(MarketRawDataGatewayTest, MonitorOnItsOwnApplicationIdHasAGroupAndTrailingRows) {
    open(MarketViews::kWorldIndicesKey, MarketViews::kMonitorsApplicationId);
    ASSERT_TRUE(load());
    // With start position 0, rfind can match only at the beginning, so this is a prefix test. The
    // same view key fails under the other application id.
    EXPECT_EQ(delegate_->outcomes.back().rfind("failed", 0), 0u);

    open(MarketViews::kMonitorKey, MarketViews::kMonitorsApplicationId);
    ASSERT_TRUE(load());
    // The first list holds the group's six rows, the second the rows after it, whose section is
    // hidden.
    ASSERT_EQ(rawData_->rows().size(), 2u);
    EXPECT_EQ(rawData_->rows()[0].size(), 6u);
    EXPECT_EQ(rawData_->rows()[0][0]->rowAttribute(), 1);
    EXPECT_EQ(rawData_->rows()[1][0]->dataCellAt(0)->displayString(), "CASH US Equity");
    ASSERT_EQ(rawData_->sections()->size(), 2u);
    EXPECT_TRUE(rawData_->sections()->at(0)->isVisible());
    EXPECT_FALSE(rawData_->sections()->at(1)->isVisible());
    // Sorting all rows by the last price puts the headings (no number) after the securities.
    rawData_->setSortOptions({1, GridSortOptionAllRows, GridSortTypeRelativeDescending});
    // Sorting regroups the rows already loaded: the two lists become one without another load.
    ASSERT_EQ(rawData_->rows().size(), 1u);
    EXPECT_EQ(rawData_->rows()[0].back()->rowAttribute(), 1);
}

TEST_F(MarketRawDataGatewayTest, InitialParametersApplyUntilParametersAreSet) {
    open(ViewServices::kQuoteViewKey, ViewServices::kApplicationId, {{"security", "XYZ US Equity"}});
    ASSERT_TRUE(load());
    // Looks up the newest request on each call, so the same lambda serves both loads. The second
    // half of the argument pair is its value.
    const auto lastArgument = [&] { return services_->requests().back().arguments.at(0).second; };
    EXPECT_EQ(lastArgument(), "XYZ US Equity");

    auto security = TextParameter::createTextParameter("security", "", "", true, true);
    security->setCurrentValue("QRS US Equity");
    rawData_->setParameters({security});
    ASSERT_TRUE(load());
    EXPECT_EQ(lastArgument(), "QRS US Equity");
}

}  // namespace
