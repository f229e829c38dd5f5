// The index movers screen: the view of the index's members on the markets application, titled with
// the index and unsorted, in its full and short forms; the widget data through its slot.

#include <gtest/gtest.h>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

TEST(QuoteMoversTest, TheIndexMembersViewInBothFormsAndItsWidgetData) {
    testing_support::ScreenHarness harness;
    F2UserContextMembers members;
    members.tarvoManager = KXATarvoManager::create(6262, "VIEWER", nullptr);
    auto context = F2UserContext::create(std::move(members));
    auto model = QuoteSecurityModel::create("ABC Index", {});

    struct Asked {
        std::string viewKey, subtitle, ticker;
        std::int32_t appId = 0;
        std::uint32_t rows = 0, sections = 0;
    };
    std::vector<Asked> asked;
    F2QuoteIMOVViewController::setWidgetDataMaker([&](const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                      const std::string& ticker, std::uint32_t rows, std::uint32_t sections) {
        asked.push_back({viewKey, subtitle, ticker, appId, rows, sections});
        return nullptr;
    });

    auto full = F2QuoteIMOVViewController::controllerWithSecurity(model, context);
    EXPECT_EQ(full->viewKey(), "IMOV TICKERLIST:EQUITYINDEX:ABC");
    EXPECT_EQ(full->appId(), 117);
    EXPECT_EQ(full->title(), "ABC Index");
    EXPECT_FALSE(full->sortingEnabled());
    EXPECT_FALSE(std::dynamic_pointer_cast<F2ShortMarketDataSource>(full->dataSource()));
    EXPECT_EQ(full->dataSource()->rawData()->viewKey(), "IMOV TICKERLIST:EQUITYINDEX:ABC");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].viewKey, "IMOV TICKERLIST:EQUITYINDEX:ABC");
    EXPECT_EQ(asked[0].subtitle, "ABC Index");
    EXPECT_EQ(asked[0].ticker, "ABC Index");
    EXPECT_EQ(asked[0].rows, 5u);
    EXPECT_EQ(asked[0].sections, 2u);

    auto panel = F2QuoteIMOVViewController::initWithSecurityModel(model, context, 0);
    auto shortSource = std::dynamic_pointer_cast<F2ShortMarketDataSource>(panel->dataSource());
    ASSERT_TRUE(shortSource);
    EXPECT_FALSE(panel->sortingEnabled());

    F2QuoteIMOVViewController::setWidgetDataMaker({});
    full.reset();
    panel.reset();
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(6262);
}

}  // namespace
