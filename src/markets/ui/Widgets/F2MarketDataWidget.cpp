/*
 * Shows one market view as a grid of tiles and keeps the widget's height, subtitle and update time
 * in step with it. `create` reads the view key, app id and parameters from the widget data and
 * builds one data source, which is shared with the grid as soon as a view is made. The data source
 * reports back through its delegate calls: the start and end of an update drive the header's
 * progress indicator, and new data redraws the grid and refits it. Automatic updating is switched
 * on at creation and whenever the view is added, and off when the view is removed or the widget is
 * destroyed.
 */
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"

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
#include "src/markets/ui/Widgets/F2MarketDataWidgetView.h"

using platform::ui::Rect;

std::shared_ptr<F2WidgetData> F2MarketDataWidget::widgetDataWithViewKey(const std::string& viewKey, std::uint32_t appId, std::uint32_t,
                                                                        const std::optional<std::string>& title,
                                                                        const std::optional<F2WidgetParameters>& parameters) {
    // These are the properties that `create` and isEqualToWidgetData read back, so a key changed
    // here must change there too. A missing title is stored as an empty string.
    platform::Value::Dictionary properties;
    properties[kMarketGridWidgetViewKeyDataKey] = platform::Value(viewKey);
    properties[kMarketDataWidgetTitleDataKey] = platform::Value(title.value_or(std::string()));
    properties[kMarketGridWidgetAppIDDataKey] = platform::Value(appId);
    properties[kMarketDataWidgetParametersKey] = F2MarketWidgetData::parametersValue(parameters);
    return F2MarketWidgetData::make(kF2AppNameMarkets, kMarketDataWidgetReuseIdentifier, std::move(properties));
}

std::shared_ptr<F2MarketDataWidget> F2MarketDataWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext) {
    if (!data || data->key() != std::optional<std::string>(kMarketDataWidgetReuseIdentifier)) return nullptr;
    auto widget = std::make_shared<F2MarketDataWidget>(data, userContext);
    widget->m_viewKey = F2MarketWidgetData::stringProperty(data, kMarketGridWidgetViewKeyDataKey);
    // A negative id becomes 0 before the cast; -1 would otherwise turn into 4294967295.
    widget->m_appId = static_cast<std::uint32_t>(std::max<std::int32_t>(0, F2MarketWidgetData::intProperty(data, kMarketGridWidgetAppIDDataKey)));
    std::optional<F2MarketWidgetDataSource::Parameters> parameters;
    // Without a dictionary the parameters stay unset, which differs from an empty dictionary: that
    // one yields a set but empty map. Each entry is passed on as text.
    if (const auto* value = F2MarketWidgetData::property(data, kMarketDataWidgetParametersKey); value && value->isDictionary()) {
        parameters.emplace();
        for (const auto& [key, entry] : value->asDictionary()) (*parameters)[key] = entry.stringValue();
    }
    widget->m_dataSource = F2MarketWidgetDataSource::create(widget->m_viewKey, widget->m_appId, userContext, parameters);
    widget->m_dataSource->setAutoupdatingEnabled(true);
    // The delegate is in place before the reload below, so the widget can hear of that first
    // request. It needs the shared pointer, so the constructor could not set it.
    widget->m_dataSource->setDelegate(std::static_pointer_cast<F2MarketWidgetDataSourceDelegate>(widget));
    // With the connection up the view is asked once more, so the first tiles are live.
    if (userContext && userContext->isConnected()) widget->m_dataSource->reloadData();
    widget->setHideHeader(false);
    if (const auto prototype = widgetPrototypeFromData(data)) widget->setupWithPrototype(*prototype);
    // Holds only until fitGrid first measures the grid.
    widget->setPreferredHeight(kInitialHeight);
    return widget;
}

std::shared_ptr<F2WidgetPrototype> F2MarketDataWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string("MARKETS"), F2MarketWidgetData::stringProperty(data, kMarketDataWidgetTitleDataKey));
}

double F2MarketDataWidget::widgetHeight() { return F2MarketWidgetCell::size().height + 17; }

F2MarketDataWidget::F2MarketDataWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {
    setReuseIdentifier(kMarketDataWidgetReuseIdentifier);
}

F2MarketDataWidget::~F2MarketDataWidget() {
    // Covers a widget that never had a view: `create` has already switched updating on, and
    // widgetViewWillRemove would not run for it.
    if (m_dataSource) m_dataSource->setAutoupdatingEnabled(false);
}

std::shared_ptr<F2MarketDataWidgetView> F2MarketDataWidget::marketDataView() const {
    return std::dynamic_pointer_cast<F2MarketDataWidgetView>(widgetView());
}

bool F2MarketDataWidget::haveData() const {
    // False while nothing has been loaded and also when the loaded view has no rows;
    // widgetViewWasAdded uses this to choose the grid's height.
    return m_dataSource && m_dataSource->rawData() && !m_dataSource->rawData()->rows().empty();
}

bool F2MarketDataWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto own = widgetData();
    if (!data || !own || data->key() != own->key()) return false;
    if (F2MarketWidgetData::stringProperty(data, kMarketGridWidgetViewKeyDataKey) != m_viewKey) return false;
    if (static_cast<std::uint32_t>(F2MarketWidgetData::intProperty(data, kMarketGridWidgetAppIDDataKey)) != m_appId) return false;
    const auto* mine = F2MarketWidgetData::property(own, kMarketDataWidgetParametersKey);
    const auto* theirs = F2MarketWidgetData::property(data, kMarketDataWidgetParametersKey);
    // The title takes no part in the comparison, so two widgets that differ only there are equal.
    // The parameters must be a dictionary here and match as a whole.
    return mine && mine->isDictionary() && theirs && *mine == *theirs;
}

std::shared_ptr<F2WidgetView> F2MarketDataWidget::createWidgetView() {
    auto view = F2MarketDataWidgetView::create(kViewReuseIdentifier);
    // The grid can draw the tiles already loaded before the view is added.
    view->gridView()->setDataSource(m_dataSource);
    return view;
}

// Sizes the grid, then asks for 4 points more for the widget. Without data the height of two
// strips stands in: at 85 each, the grid is 170 high and the preferred height is 174. With data
// the content size is used, so callers reload the grid before they call this.
void F2MarketDataWidget::fitGrid(bool withData) {
    const auto view = marketDataView();
    if (!view) return;
    auto& grid = *view->gridView();
    auto frame = grid.frame();
    frame.size.height = withData ? grid.contentSize().height : 2 * widgetHeight();
    grid.setFrame(frame);
    setPreferredHeight(frame.size.height + 4);
}

void F2MarketDataWidget::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    if (const auto view = marketDataView()) {
        // Set again although createWidgetView did it, because widgetViewWillRemove detaches the
        // data source and the same view may be added once more. The delegate is attached only
        // here.
        view->gridView()->setDataSource(m_dataSource);
        view->gridView()->setDelegate(std::static_pointer_cast<F2GridViewDelegate>(sharedAs<F2MarketDataWidget>()));
        view->gridView()->reloadData();
        fitGrid(haveData());
    }
    if (m_dataSource) m_dataSource->setAutoupdatingEnabled(true);
}

void F2MarketDataWidget::widgetViewWillRemove() {
    F2WidgetController::widgetViewWillRemove();
    if (const auto view = marketDataView()) {
        // Detaching both stops a removed view from reporting taps to this widget or drawing from
        // its data.
        view->gridView()->setDelegate({});
        view->gridView()->setDataSource({});
    }
    if (m_dataSource) m_dataSource->setAutoupdatingEnabled(false);
}

void F2MarketDataWidget::widgetDidAppear() {
    F2WidgetController::widgetDidAppear();
    refreshWidget(false);
}

void F2MarketDataWidget::refreshWidget(bool force) {
    F2WidgetController::refreshWidget(force);
    if (m_dataSource) m_dataSource->reloadData();
}

void F2MarketDataWidget::marketDataLockStatusWasChanged(int status) {
    F2WidgetController::marketDataLockStatusWasChanged(status);
    // Only status 2 has an effect. The grid is redrawn at once from what is loaded, apart from the
    // request that has just been made.
    if (status != 2 || !m_dataSource) return;
    m_dataSource->reloadData();
    if (const auto view = marketDataView()) view->gridView()->reloadData();
}

void F2MarketDataWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto context = userContext();
    if (m_viewKey.empty() || !context || !context->commandSystem()) return;
    // The view key itself serves as the command's mnemonic. An empty key, a missing command system
    // or a command without a segue ends the call with nothing opened.
    auto segue = context->commandSystem()->segueForCommand(F2Command::createWithMnemonic(m_viewKey));
    if (!segue) return;
    segue->setRequiresDefaultApp(true);
    F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}

void F2MarketDataWidget::dataSourceWillUpdate(F2MarketWidgetDataSource&) {
    if (header()) header()->showProgressIndicator(true, true);
}

void F2MarketDataWidget::dataSourceDidUpdate(F2MarketWidgetDataSource&) {
    if (header()) header()->showProgressIndicator(false, true);
}

void F2MarketDataWidget::newDataAvailableInDataSource(F2MarketWidgetDataSource& dataSource,
                                                      const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                                      platform::Date requestTime) {
    if (const auto view = marketDataView()) {
        // No list at all means that everything may have changed and the whole grid is reloaded. A
        // list names the cells to redraw, and an empty one redraws none, though the height is
        // still fitted.
        if (!cells) view->gridView()->reloadData();
        else if (!cells->empty()) view->gridView()->reloadDataForCells(*cells);
        fitGrid(true);
    }
    // Subtitle and time are set even without a view.
    setSubtitle(dataSource.name().value_or(std::string()));
    setInfo(NSDateKXAdditions::lastUpdatedString(requestTime));
}

void F2MarketDataWidget::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    // A tile for which no security can be parsed opens nothing, yet it is still deselected below.
    const auto ticker = m_dataSource ? m_dataSource->parseKeyForCellAtIndexPath(path) : std::nullopt;
    if (ticker) {
        if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ViewController>()))
            stack->pushViewController(F2QuoteViewController::controllerWithUserContext(userContext(), *ticker), 1, true);
    }
    grid.setSelected(false, path, true);
}
