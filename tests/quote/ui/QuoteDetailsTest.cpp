// The security's details screen: the "QUOTE" view on 149 for the security's parse key, unsorted,
// only linked cells highlighting.

#include <gtest/gtest.h>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

TEST(QuoteDetailsTest, TheQuoteViewOfTheSecurityUnsortedWithOnlyLinkedCellsHighlighting) {
    testing_support::ScreenHarness harness;
    F2UserContextMembers members;
    members.tarvoManager = KXATarvoManager::create(6161, "VIEWER", nullptr);
    auto context = F2UserContext::create(std::move(members));

    auto details = F2QuoteDetailsViewController::detailsForParseKey("ABC US Equity", context);
    EXPECT_EQ(details->title(), "Details");
    EXPECT_EQ(details->viewKey(), "QUOTE");
    EXPECT_EQ(details->appId(), 149);
    EXPECT_FALSE(details->sortingEnabled());
    EXPECT_EQ(details->dataSource()->rawData()->viewKey(), "QUOTE");
    EXPECT_EQ(details->populateInitialParameters({{"quote_security_parameter", "ABC US Equity"}}, "QUOTE"),
              (F2ViewLibViewController::Parameters{{"quote_security_parameter", "ABC US Equity"}}));

    harness.show(details);
    ASSERT_TRUE(details->grid());
    EXPECT_FALSE(details->willHighlightCellAtIndexPath(*details->grid(), platform::ui::IndexPath::forRow(0, 0)));
    details.reset();
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(6161);
}

}  // namespace
