/*
 * Shows a security's movers as a small market grid on the home screen. The static makers pack the
 * view key, ticker and optional grid size into widget data; initWithData() later reads the ticker
 * back from that data, and seeMore() uses it to choose the screen to open. The ticker thus has to
 * be stored under the same key that is read.
 */
#include "src/markets/ui/Widgets/F2IMOVWidget.h"

#include <algorithm>

#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/links/F2GridLink.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/datagrid/viewlib/F2ViewLibViewController.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/markets/ui/Widgets/F2MarketWidgetCell.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/shell/F2App/F2App.h"

using platform::ui::Rect;

std::shared_ptr<F2WidgetData> F2IMOVWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                  std::int32_t appId, const std::string& ticker) {
    auto properties = F2MarketWidgetData::gridProperties("MOVERS", viewKey, subtitle, appId);
    properties[kMarketGridWidgetTickerDataKey] = platform::Value(ticker);
    return F2MarketWidgetData::make(kF2AppNameSecurity, kIMOVWidgetReuseIdentifier, std::move(properties));
}

// Same data as the shorter overload plus the row and section counts. Data made by the other one
// lacks these two keys, so code reading them must allow for their absence.
std::shared_ptr<F2WidgetData> F2IMOVWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                  std::int32_t appId, const std::string& ticker, std::int32_t numRows,
                                                                  std::int32_t numSections) {
    auto properties = F2MarketWidgetData::gridProperties("MOVERS", viewKey, subtitle, appId);
    properties[kMarketGridWidgetTickerDataKey] = platform::Value(ticker);
    properties[kMarketGridWidgetNumGridRows] = platform::Value(numRows);
    properties[kMarketGridWidgetNumSections] = platform::Value(numSections);
    return F2MarketWidgetData::make(kF2AppNameSecurity, kIMOVWidgetReuseIdentifier, std::move(properties));
}

void F2IMOVWidget::initWithData() {
    // The base goes first, so the settings below have the last word on the data source.
    F2MarketGridWidget::initWithData();
    m_ticker = F2MarketWidgetData::stringProperty(widgetData(), kMarketGridWidgetTickerDataKey);
    if (const auto& source = dataSource()) {
        // Sections stay apart instead of being run together into one list, and the row limit is 10
        // whatever count the widget data carries.
        source->setConcatenateSections(false);
        source->setMaxRows(10);
    }
}

// Does nothing until data source, grid view and grid all exist, as the header is built from both
// the source and the grid. Sorting is off, so the columns serve as labels only.
void F2IMOVWidget::setGridHeaderWithDataSource(const std::shared_ptr<F2ShortMarketDataSource>& dataSource) {
    const auto view = marketGridView();
    if (!dataSource || !view || !view->grid()) return;
    auto header = F2MarketDataHeader::create(kColumnHeaderHeight, nullptr, dataSource, view->grid());
    header->setSortingEnabled(false);
    header->setColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background.png"));
    header->setSelectedColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background_selected.png"));
    view->grid()->setGridHeaderView(header);
}

void F2IMOVWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    // An empty ticker opens the general quote screen, since the movers screen needs a security to
    // show; otherwise the movers of that ticker open.
    performOnAppStack(m_ticker.empty() ? F2QuoteViewController::launchSegue() : F2QuoteIMOVViewController::segueWithTicker(m_ticker));
}
