#include "src/markets/ui/Widgets/F2MarketGridWidget.h"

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
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"

using platform::ui::Rect;

namespace {

const platform::Value* property(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    if (!data || !data->properties() || !data->properties()->isDictionary()) return nullptr;
    return data->properties()->find(key);
}

std::string stringProperty(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    const auto* value = property(data, key);
    return value ? value->stringValue() : std::string();
}

std::int32_t intProperty(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    const auto* value = property(data, key);
    return value ? static_cast<std::int32_t>(value->intValue()) : 0;
}

// The parameters dictionary of a grid widget's data, when it has one.
std::optional<F2MarketGridWidget::Parameters> parametersProperty(const std::shared_ptr<F2WidgetData>& data) {
    const auto* value = property(data, kMarketGridWidgetParametersKey);
    if (!value || !value->isDictionary()) return std::nullopt;
    F2MarketGridWidget::Parameters parameters;
    for (const auto& [key, entry] : value->asDictionary()) parameters[key] = entry.stringValue();
    return parameters;
}

}  // namespace

// --- The view.

std::shared_ptr<F2MarketGridWidgetView> F2MarketGridWidgetView::create(const std::string& reuseIdentifier) {
    auto view = std::make_shared<F2MarketGridWidgetView>(reuseIdentifier);
    view->build();
    return view;
}

F2MarketGridWidgetView::F2MarketGridWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2MarketGridWidgetView::build() {
    const auto bounds = this->bounds();
    m_grid = F2GridView::create(Rect{0, 0, bounds.size.width, std::max(0.0, bounds.size.height - kBottomInset)});
    m_grid->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    m_grid->setRowSeparator(nullptr);
    m_grid->setDirectionalLockEnabled(false);
    m_grid->setBounces(false);
    m_grid->setSelectionType(F2GridSelectionTypeRow);
    addSubview(m_grid);

    m_spinner = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    m_spinner->setHidesWhenStopped(true);
    m_spinner->setFrame(Rect{bounds.size.width / 2 - 20, bounds.size.height / 2 - 20, 20, 20});
    addSubview(m_spinner);

    m_message = F2LabelAvenirBlack::create(Rect{});
    m_message->setHidden(true);
    m_message->setText("No monitor selected");
    m_message->setTextColor(platform::ui::Color::whiteColor());
    m_message->setBackgroundColor(platform::ui::Color::clear());
    addSubview(m_message);
}

void F2MarketGridWidgetView::layoutSubviews() {
    F2WidgetView::layoutSubviews();
    if (!m_message) return;
    m_message->sizeToFit();
    const auto bounds = this->bounds();
    m_message->setCenter(platform::ui::Point{bounds.size.width / 2, bounds.size.height / 2 - 20});
}

void F2MarketGridWidgetView::resetState() {
    if (m_message) m_message->setHidden(true);
    if (m_grid) m_grid->setHidden(false);
    if (m_spinner) m_spinner->stopAnimating();
}

void F2MarketGridWidgetView::showMessage(bool show) {
    if (m_message) m_message->setHidden(!show);
    if (m_grid) m_grid->setHidden(show);
    if (show && m_spinner) m_spinner->stopAnimating();
    if (show) setNeedsLayout();
}

// --- The widget.

F2MarketGridWidget::F2MarketGridWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {
    setReuseIdentifier(kReuseIdentifier);
}

F2MarketGridWidget::~F2MarketGridWidget() {
    if (m_dataSource) {
        m_dataSource->setAutoRefreshEnabled(false);
        m_dataSource->setDelegate({});
    }
}

void F2MarketGridWidget::initWithData() {
    const auto data = widgetData();
    m_viewKey = stringProperty(data, kMarketGridWidgetViewKeyDataKey);
    m_appId = intProperty(data, kMarketGridWidgetAppIDDataKey);
    setSubtitle(stringProperty(data, kMarketGridWidgetSubtitleDataKey));
    setTitle(stringProperty(data, kMarketGridWidgetTitleDataKey));
    if (!m_viewKey.empty() && m_appId != 0)
        setupDataSourceWithViewKey(m_viewKey, m_appId, intProperty(data, kMarketGridWidgetNumSections),
                                   intProperty(data, kMarketGridWidgetNumGridRows), parametersProperty(data));
    setPreferredHeight(kInitialHeight);
}

void F2MarketGridWidget::setupDataSourceWithViewKey(const std::string& viewKey, std::int32_t appId, std::int32_t maxSections,
                                                    std::int32_t maxRowsPerSection, const std::optional<Parameters>& parameters) {
    m_viewKey = viewKey;
    m_appId = appId;
    if (m_dataSource) {
        m_dataSource->setAutoRefreshEnabled(false);
        m_dataSource->setDelegate({});
        m_dataSource.reset();
    }
    std::weak_ptr<F2MarketDataSourceDelegate> self = sharedAs<F2MarketGridWidget>();
    m_dataSource = F2ShortMarketDataSource::create(viewKey, appId, self, parameters.value_or(Parameters{}));
    m_dataSource->setAutoRefreshEnabled(false);
    m_dataSource->setEnableSeeMore(false);
    m_dataSource->setMaxRows(kMaxRows);
    if (maxSections >= 1 && maxRowsPerSection >= 1) {
        m_dataSource->setMaxRowsPerSection(static_cast<std::uint32_t>(maxRowsPerSection));
        m_dataSource->setMaxSections(static_cast<std::uint32_t>(maxSections));
    }
}

std::shared_ptr<F2MarketGridWidgetView> F2MarketGridWidget::marketGridView() const {
    return std::dynamic_pointer_cast<F2MarketGridWidgetView>(widgetView());
}

bool F2MarketGridWidget::haveData() const {
    const auto view = marketGridView();
    if (!m_dataSource || !view || !view->grid()) return false;
    auto& grid = *view->grid();
    const auto sections = m_dataSource->numberOfSectionsInGridView(grid);
    for (std::size_t s = 0; s < sections; ++s)
        if (m_dataSource->numberOfRowsForGridView(grid, s) > 0) return true;
    return false;
}

void F2MarketGridWidget::setGridHeaderWithDataSource(const std::shared_ptr<F2ShortMarketDataSource>& dataSource) {
    const auto view = marketGridView();
    if (!dataSource || !dataSource->viewData() || !view || !view->grid()) return;
    std::shared_ptr<F2MarketDataHeaderDelegate> self = sharedAs<F2MarketGridWidget>();
    auto header = F2MarketDataHeader::create(kColumnHeaderHeight, self, dataSource, view->grid());
    header->setSortOptions(dataSource->sortOptions());
    header->setColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background.png"));
    header->setSelectedColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background_selected.png"));
    view->grid()->setGridHeaderView(header);
}

void F2MarketGridWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) {
    if (const auto last = dataSource.lastUpdate()) setInfo(NSDateKXAdditions::lastUpdatedString(*last));
}

bool F2MarketGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto own = widgetData();
    if (!data || !own || data->key() != own->key()) return false;
    if (stringProperty(data, kMarketGridWidgetViewKeyDataKey) != m_viewKey) return false;
    if (intProperty(data, kMarketGridWidgetAppIDDataKey) != m_appId) return false;
    const auto* mine = property(own, kMarketGridWidgetParametersKey);
    const auto* theirs = property(data, kMarketGridWidgetParametersKey);
    return mine && mine->isDictionary() && theirs && *mine == *theirs;
}

// --- Widget hooks.

std::shared_ptr<F2WidgetView> F2MarketGridWidget::createWidgetView() { return F2MarketGridWidgetView::create(reuseIdentifier()); }

void F2MarketGridWidget::fitToContent() {
    const auto view = marketGridView();
    if (!view || !view->grid()) return;
    auto& grid = *view->grid();
    auto frame = grid.frame();
    frame.size.height = grid.contentSize().height;
    grid.setFrame(frame);
    setPreferredHeight(frame.size.height + F2MarketGridWidgetView::kBottomInset);
}

void F2MarketGridWidget::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    const auto view = marketGridView();
    if (!view) return;
    view->resetState();
    auto& grid = *view->grid();
    grid.setDataSource(m_dataSource);
    grid.setDelegate(std::static_pointer_cast<F2GridViewDelegate>(sharedAs<F2MarketGridWidget>()));
    if (m_dataSource) m_dataSource->setAutoRefreshEnabled(isWidgetVisible());
    grid.reloadData();
    if (m_dataSource && m_dataSource->viewData())
        setGridHeaderWithDataSource(m_dataSource);
    else
        grid.setGridHeaderView(nullptr);
    if (grid.contentSize().height < 1)
        setPreferredHeight(kEmptyHeight);
    else
        fitToContent();
    if (isLoading_ && !haveData()) view->spinner()->startAnimating();
}

void F2MarketGridWidget::widgetDidAppear() {
    F2WidgetController::widgetDidAppear();
    if (m_dataSource) m_dataSource->setAutoRefreshEnabled(true);
    const auto view = marketGridView();
    if (!view) return;
    auto& grid = *view->grid();
    grid.reloadData();
    setGridHeaderWithDataSource(m_dataSource);
    auto frame = grid.frame();
    frame.size.height = haveData() ? grid.contentSize().height : kEmptyRows * kF2GridTunableDataRowHeght;
    grid.setFrame(frame);
    setPreferredHeight(frame.size.height + F2MarketGridWidgetView::kBottomInset);
}

void F2MarketGridWidget::widgetDidDisappear() {
    F2WidgetController::widgetDidDisappear();
    if (m_dataSource) m_dataSource->setAutoRefreshEnabled(false);
}

void F2MarketGridWidget::widgetViewWillRemove() {
    F2WidgetController::widgetViewWillRemove();
    if (m_dataSource) m_dataSource->setAutoRefreshEnabled(false);
    if (const auto view = marketGridView()) {
        view->grid()->setDataSource({});
        view->grid()->setDelegate({});
    }
}

void F2MarketGridWidget::refreshGrid() {
    if (!m_dataSource) return;
    m_dataSource->refreshData();
    if (const auto view = marketGridView()) view->grid()->reloadData();
    setGridHeaderWithDataSource(m_dataSource);
}

void F2MarketGridWidget::refreshWidget(bool) { refreshGrid(); }

void F2MarketGridWidget::transportRunningStateDidStart() { refreshWidget(false); }

void F2MarketGridWidget::marketDataLockStatusWasChanged(int status) {
    F2WidgetController::marketDataLockStatusWasChanged(status);
    if (status == 2) refreshGrid();
}

void F2MarketGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto data = widgetData();
    if (!data || !data->app() || m_viewKey.empty() || m_appId == 0) return;
    auto segue = F2Segue::segueWithApp(*data->app());
    const std::string title = subtitle();
    const std::string viewKey = m_viewKey;
    const std::int32_t appId = m_appId;
    segue->setPerform([title, viewKey, appId](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        stack->pushViewController(F2ViewLibViewController::initWithTitle(title, viewKey, appId, performed.userContext()), 0,
                                  performed.animated());
    });
    F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}

// --- Data source, grid and header.

void F2MarketGridWidget::dataSourceWillUpdate(F2MarketDataSource&) {
    isLoading_ = true;
    if (header()) header()->showProgressIndicator(true, true);
    if (const auto view = marketGridView(); view && !haveData()) view->spinner()->startAnimating();
}

void F2MarketGridWidget::dataSourceDidUpdate(F2MarketDataSource&) {
    isLoading_ = false;
    if (header()) header()->showProgressIndicator(false, true);
    if (const auto view = marketGridView()) view->spinner()->stopAnimating();
}

void F2MarketGridWidget::newDataAvailableInDataSource(F2MarketDataSource& dataSource,
                                                      const std::optional<std::vector<platform::ui::IndexPath>>& cells, platform::Date) {
    if (const auto view = marketGridView()) {
        if (cells) {
            view->grid()->reloadDataForCells(*cells);
        } else {
            view->grid()->reloadData();
            setGridHeaderWithDataSource(m_dataSource);
        }
        fitToContent();
        view->spinner()->stopAnimating();
    }
    updateHeaderOnDataSourceUpdate(dataSource);
}

void F2MarketGridWidget::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    if (!m_dataSource) return;
    auto links = m_dataSource->linksForCellInSection(grid, path.section(), path.row());
    F2GridLink::openGridLinks(links, sharedAs<F2ViewController>(), grid.visibleCellAtIndexPath(path));
    grid.setSelected(false, path, true);
}

void F2MarketGridWidget::selectedHeader(F2MarketDataHeader&, F2GridColumnHeader&, unsigned columnIdx) {
    if (!m_dataSource) return;
    GridSortOptions options = m_dataSource->sortOptions();
    const auto column = static_cast<std::int32_t>(columnIdx);
    if (column != options.sortColumn) {
        options = GridSortOptions{column, 1, 0};
    } else if (options.sortOption == 0) {
        options.sortOption = 1;
        options.sortType = 0;
    } else if (options.sortType != 0) {
        options.sortOption = 0;
    } else {
        options.sortType = 1;
    }
    m_dataSource->setSortOptions(options);
    const auto view = marketGridView();
    if (!view) return;
    if (auto header = std::dynamic_pointer_cast<F2MarketDataHeader>(view->grid()->gridHeaderView())) header->setSortOptions(options);
    view->grid()->reloadData();
    fitToContent();
}

// --- The markets, monitor and movers widgets.

namespace {

void subtitleFromView(F2MarketGridWidget& widget, F2MarketDataSource& dataSource) {
    if (const auto data = dataSource.viewData()) widget.setSubtitle(data->name());
}

void performOnAppStack(F2MarketGridWidget& widget, const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    segue->setRequiresDefaultApp(true);
    F2ViewControllerSegue::performSegue(widget.sharedAs<platform::ui::ViewController>(), segue, true);
}

}  // namespace

void F2MarketWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) {
    F2MarketGridWidget::updateHeaderOnDataSourceUpdate(dataSource);
    subtitleFromView(*this, dataSource);
}

void F2MarketWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto context = userContext();
    if (viewKey().empty() || !context || !context->commandSystem()) return;
    performOnAppStack(*this, context->commandSystem()->segueForCommand(F2Command::createWithMnemonic(viewKey())));
}

void F2MonitorWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) {
    F2MarketGridWidget::updateHeaderOnDataSourceUpdate(dataSource);
    subtitleFromView(*this, dataSource);
}

void F2MonitorWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    if (viewKey().empty()) return;
    performOnAppStack(*this, F2MonitorsListViewController::segueForMonitorWithViewKey(viewKey()));
}

void F2IMOVWidget::initWithData() {
    F2MarketGridWidget::initWithData();
    m_ticker = stringProperty(widgetData(), kMarketGridWidgetTickerDataKey);
    if (const auto& source = dataSource()) {
        source->setConcatenateSections(false);
        source->setMaxRows(10);
    }
}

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
    performOnAppStack(*this, m_ticker.empty() ? F2QuoteViewController::launchSegue() : F2QuoteIMOVViewController::segueWithTicker(m_ticker));
}

// --- The tile widget.

std::shared_ptr<F2MarketDataWidgetView> F2MarketDataWidgetView::create(const std::string& reuseIdentifier) {
    auto view = std::make_shared<F2MarketDataWidgetView>(reuseIdentifier);
    view->build();
    return view;
}

F2MarketDataWidgetView::F2MarketDataWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2MarketDataWidgetView::build() {
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    const auto bounds = this->bounds();
    m_gridView = F2GridView::create(Rect{5, 0, bounds.size.width - 10, std::max(0.0, bounds.size.height - 5)});
    m_gridView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_gridView->setStickyColumn(false);
    m_gridView->setStickyHeader(false);
    m_gridView->setBackgroundColor(UIColorF2Theme::F2gray4());
    setBackgroundColor(UIColorF2Theme::F2gray4());
    addSubview(m_gridView);
}

std::shared_ptr<F2MarketDataWidget> F2MarketDataWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext) {
    if (!data || data->key() != std::optional<std::string>(kMarketDataWidgetReuseIdentifier)) return nullptr;
    auto widget = std::make_shared<F2MarketDataWidget>(data, userContext);
    widget->m_viewKey = stringProperty(data, kMarketGridWidgetViewKeyDataKey);
    widget->m_appId = static_cast<std::uint32_t>(std::max<std::int32_t>(0, intProperty(data, kMarketGridWidgetAppIDDataKey)));
    std::optional<F2MarketWidgetDataSource::Parameters> parameters;
    if (const auto* value = property(data, kMarketDataWidgetParametersKey); value && value->isDictionary()) {
        parameters.emplace();
        for (const auto& [key, entry] : value->asDictionary()) (*parameters)[key] = entry.stringValue();
    }
    widget->m_dataSource = F2MarketWidgetDataSource::create(widget->m_viewKey, widget->m_appId, userContext, parameters);
    widget->m_dataSource->setAutoupdatingEnabled(true);
    widget->m_dataSource->setDelegate(std::static_pointer_cast<F2MarketWidgetDataSourceDelegate>(widget));
    // With the connection up the view is asked once more, so the first tiles are live.
    if (userContext && userContext->isConnected()) widget->m_dataSource->reloadData();
    widget->setHideHeader(false);
    if (const auto prototype = widgetPrototypeFromData(data)) widget->setupWithPrototype(*prototype);
    widget->setPreferredHeight(kInitialHeight);
    return widget;
}

std::shared_ptr<F2WidgetPrototype> F2MarketDataWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string("MARKETS"), stringProperty(data, kMarketDataWidgetTitleDataKey));
}

double F2MarketDataWidget::widgetHeight() { return F2MarketWidgetCell::size().height + 17; }

F2MarketDataWidget::F2MarketDataWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {
    setReuseIdentifier(kMarketDataWidgetReuseIdentifier);
}

F2MarketDataWidget::~F2MarketDataWidget() {
    if (m_dataSource) m_dataSource->setAutoupdatingEnabled(false);
}

std::shared_ptr<F2MarketDataWidgetView> F2MarketDataWidget::marketDataView() const {
    return std::dynamic_pointer_cast<F2MarketDataWidgetView>(widgetView());
}

bool F2MarketDataWidget::haveData() const {
    return m_dataSource && m_dataSource->rawData() && !m_dataSource->rawData()->rows().empty();
}

bool F2MarketDataWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto own = widgetData();
    if (!data || !own || data->key() != own->key()) return false;
    if (stringProperty(data, kMarketGridWidgetViewKeyDataKey) != m_viewKey) return false;
    if (static_cast<std::uint32_t>(intProperty(data, kMarketGridWidgetAppIDDataKey)) != m_appId) return false;
    const auto* mine = property(own, kMarketDataWidgetParametersKey);
    const auto* theirs = property(data, kMarketDataWidgetParametersKey);
    return mine && mine->isDictionary() && theirs && *mine == *theirs;
}

std::shared_ptr<F2WidgetView> F2MarketDataWidget::createWidgetView() { return F2MarketDataWidgetView::create(kViewReuseIdentifier); }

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
    if (status != 2 || !m_dataSource) return;
    m_dataSource->reloadData();
    if (const auto view = marketDataView()) view->gridView()->reloadData();
}

void F2MarketDataWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto context = userContext();
    if (m_viewKey.empty() || !context || !context->commandSystem()) return;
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
        if (!cells) view->gridView()->reloadData();
        else if (!cells->empty()) view->gridView()->reloadDataForCells(*cells);
        fitGrid(true);
    }
    setSubtitle(dataSource.name().value_or(std::string()));
    setInfo(NSDateKXAdditions::lastUpdatedString(requestTime));
}

void F2MarketDataWidget::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    const auto ticker = m_dataSource ? m_dataSource->parseKeyForCellAtIndexPath(path) : std::nullopt;
    if (ticker) {
        if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ViewController>()))
            stack->pushViewController(F2QuoteViewController::controllerWithUserContext(userContext(), *ticker), 1, true);
    }
    grid.setSelected(false, path, true);
}
