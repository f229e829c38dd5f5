/*
 * Provides the widget's container view, which holds one grid inset from its edges. The view only
 * builds and styles the grid; the owning widget supplies the data source and delegate and later
 * sets the grid's height.
 */
#include "src/markets/ui/Widgets/F2MarketDataWidgetView.h"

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

std::shared_ptr<F2MarketDataWidgetView> F2MarketDataWidgetView::create(const std::string& reuseIdentifier) {
    auto view = std::make_shared<F2MarketDataWidgetView>(reuseIdentifier);
    // Runs after construction, so a view made directly with the constructor has no grid.
    view->build();
    return view;
}

F2MarketDataWidgetView::F2MarketDataWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2MarketDataWidgetView::build() {
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    const auto bounds = this->bounds();
    // Leaves 5 points free at the left, right and bottom: bounds of 320 by 100 give a grid of 310
    // by 95 at x 5. The height is held at 0 when the bounds are less than 5 high.
    m_gridView = F2GridView::create(Rect{5, 0, bounds.size.width - 10, std::max(0.0, bounds.size.height - 5)});
    // Both flexible sizes keep these margins when the container is resized.
    m_gridView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    // Neither the first column nor the headers stay pinned, so the strips scroll as a whole.
    m_gridView->setStickyColumn(false);
    m_gridView->setStickyHeader(false);
    m_gridView->setBackgroundColor(UIColorF2Theme::F2gray4());
    setBackgroundColor(UIColorF2Theme::F2gray4());
    addSubview(m_gridView);
}

