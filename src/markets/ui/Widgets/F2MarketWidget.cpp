/*
 * Specialises the grid widget for the Markets app, in two places. New rows also update the
 * subtitle from the view's name, and "see more" turns the view key into a command segue instead of
 * pushing the view's own screen. The static functions build the widget data that such a tile is
 * later created from.
 */
#include "src/markets/ui/Widgets/F2MarketWidget.h"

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

std::shared_ptr<F2WidgetData> F2MarketWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                    std::int32_t appId, const std::optional<F2WidgetParameters>& parameters) {
    return F2MarketWidgetData::withParameters(kF2AppNameMarkets, kMarketWidgetReuseIdentifier, "MARKETS", viewKey, subtitle, appId, parameters);
}

// Chosen over the other overload by argument count. Rows come before sections here, while
// setupDataSourceWithViewKey takes sections first; both are plain integers, so a swap would
// compile silently.
std::shared_ptr<F2WidgetData> F2MarketWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                    std::int32_t appId, std::int32_t numRows, std::int32_t numSections) {
    return F2MarketWidgetData::withLimits(kF2AppNameMarkets, kMarketWidgetReuseIdentifier, "MARKETS", viewKey, subtitle, appId, numRows, numSections);
}

void F2MarketWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) {
    // The base call sets the "last updated" line, which would otherwise stop changing for this
    // widget. The subtitle given in the widget data stays until the first rows arrive, and also
    // when the source has no view data.
    F2MarketGridWidget::updateHeaderOnDataSourceUpdate(dataSource);
    subtitleFromView(dataSource);
}

void F2MarketWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto context = userContext();
    // The base version is not called: it would push a second screen. An empty key names no
    // command, and a context without a command system cannot resolve one, so both do nothing.
    if (viewKey().empty() || !context || !context->commandSystem()) return;
    // A command that yields no segue is dropped by performOnAppStack.
    performOnAppStack(context->commandSystem()->segueForCommand(F2Command::createWithMnemonic(viewKey())));
}
