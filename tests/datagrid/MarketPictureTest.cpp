// The "WEI" demo view drawn by the market data source in a grid with its column header and
// section headers, for a person to look at; its layout checked on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServicesWriter.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using testgateway::MarketViews;

std::shared_ptr<ViewData> demoView(MarketViews& views, const std::string& key) {
    testgateway::ViewServicesWriter out("0|");
    views.writeView(out, key);
    const auto bytes = out.take();
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
    return response.viewData();
}

TEST(MarketPictureTest, WorldIndicesWithHeaderAndSections) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    KXTheme::setTheme(F2ThemePad::create());
    auto source = F2MarketDataSource::create(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId, {});
    harness.pump();  // offline: the first load fails, the demo reply is handed over below
    MarketViews views;
    market_test::deliverView(*source->rawData(), demoView(views, MarketViews::kWorldIndicesKey));

    auto root = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 768, 1024});
    auto grid = F2GridView::create(root->bounds());
    grid->setDataSource(source);
    auto header = F2MarketDataHeader::create(0, nullptr, source, grid);
    grid->setGridHeaderView(header);
    root->addSubview(grid);
    harness.show(root);
    grid->reloadData();
    harness.pump();

    EXPECT_EQ(grid->sections().size(), 3u);
    EXPECT_FALSE(grid->indexPathsForVisibleCells().empty());
    // The columns fill the grid's width, shared out over the six columns.
    double total = 0;
    for (std::size_t column = 0; column < 6; ++column) total += source->widthForColumn(*grid, column);
    EXPECT_NEAR(total, 768, 3);
    auto cell = grid->visibleCellAtIndexPath(platform::ui::IndexPath{0, 0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->backgroundColor(), UIColorF2Theme::gridBackgroundColor());
    EXPECT_TRUE(std::filesystem::exists(harness.savePng("datagrid-wei")));
    KXTheme::setTheme(nullptr);
}

}  // namespace
