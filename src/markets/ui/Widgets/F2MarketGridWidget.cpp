/*
 * Binds one server view to a small grid inside a home tile. initWithData reads the widget data and
 * makes the data source; widgetViewWasAdded later connects that source to a grid view, and
 * widgetViewWillRemove takes it off again, so the source and its rows can exist while no view
 * does. Rows arrive through the data source callbacks, which reload the grid, then resize it and
 * the tile to the content. Auto-refresh follows visibility. Methods that touch the grid therefore
 * check for a view first, and loading state is kept in the widget, not in the view.
 */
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


// --- The widget.

F2MarketGridWidget::F2MarketGridWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {
    setReuseIdentifier(kReuseIdentifier);
}

F2MarketGridWidget::~F2MarketGridWidget() {
    // The source is shared, so another holder could keep it alive after the widget. Its refresh is
    // stopped and its delegate cleared before this reference goes.
    if (m_dataSource) {
        m_dataSource->setAutoRefreshEnabled(false);
        m_dataSource->setDelegate({});
    }
}

void F2MarketGridWidget::initWithData() {
    const auto data = widgetData();
    m_viewKey = F2MarketWidgetData::stringProperty(data, kMarketGridWidgetViewKeyDataKey);
    m_appId = F2MarketWidgetData::intProperty(data, kMarketGridWidgetAppIDDataKey);
    setSubtitle(F2MarketWidgetData::stringProperty(data, kMarketGridWidgetSubtitleDataKey));
    setTitle(F2MarketWidgetData::stringProperty(data, kMarketGridWidgetTitleDataKey));
    // Without a view key or with application id 0 no source is made. The widget still works as an
    // empty tile, which is why the other methods check m_dataSource for null.
    if (!m_viewKey.empty() && m_appId != 0)
        setupDataSourceWithViewKey(m_viewKey, m_appId, F2MarketWidgetData::intProperty(data, kMarketGridWidgetNumSections),
                                   F2MarketWidgetData::intProperty(data, kMarketGridWidgetNumGridRows),
                                   F2MarketWidgetData::parametersProperty(data));
    setPreferredHeight(kInitialHeight);
}

void F2MarketGridWidget::setupDataSourceWithViewKey(const std::string& viewKey, std::int32_t appId, std::int32_t maxSections,
                                                    std::int32_t maxRowsPerSection, const std::optional<Parameters>& parameters) {
    m_viewKey = viewKey;
    m_appId = appId;
    // The old source is silenced before it is dropped, so it cannot report into the widget beside
    // its replacement. The grid is not touched here: it receives the current source in
    // widgetViewWasAdded.
    if (m_dataSource) {
        m_dataSource->setAutoRefreshEnabled(false);
        m_dataSource->setDelegate({});
        m_dataSource.reset();
    }
    // Passed as a weak pointer because the widget owns the source; a strong one kept there would
    // form a cycle and neither would be freed.
    std::weak_ptr<F2MarketDataSourceDelegate> self = sharedAs<F2MarketGridWidget>();
    m_dataSource = F2ShortMarketDataSource::create(viewKey, appId, self, parameters.value_or(Parameters{}));
    // Refresh starts off and is switched on by widgetViewWasAdded or widgetDidAppear, so a widget
    // that is not showing does not poll.
    m_dataSource->setAutoRefreshEnabled(false);
    m_dataSource->setEnableSeeMore(false);
    m_dataSource->setMaxRows(kMaxRows);
    // The two limits apply as a pair: 3 sections with 0 rows sets neither. The check also keeps
    // negative values out of the unsigned casts, where -1 would become a huge limit. The overall
    // kMaxRows applies either way.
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
    // The row counts are asked for a particular grid, so the answer is false while no view is
    // attached, even if the source already holds rows.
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
    // A new header is built on each call, so the source's current sort is copied in; otherwise a
    // rebuild would lose the sort the user picked.
    header->setSortOptions(dataSource->sortOptions());
    header->setColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background.png"));
    header->setSelectedColHeaderBackground(platform::ui::Image::named("grid_widget_column_header_background_selected.png"));
    view->grid()->setGridHeaderView(header);
}

void F2MarketGridWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) {
    // A source that has never updated leaves the info line as it was.
    if (const auto last = dataSource.lastUpdate()) setInfo(NSDateKXAdditions::lastUpdatedString(*last));
}

bool F2MarketGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto own = widgetData();
    if (!data || !own || data->key() != own->key()) return false;
    // Compared with the values the source was last set up with, not with the widget's own data;
    // the two differ after a later setupDataSourceWithViewKey. Titles and row limits do not take
    // part.
    if (F2MarketWidgetData::stringProperty(data, kMarketGridWidgetViewKeyDataKey) != m_viewKey) return false;
    if (F2MarketWidgetData::intProperty(data, kMarketGridWidgetAppIDDataKey) != m_appId) return false;
    const auto* mine = F2MarketWidgetData::property(own, kMarketGridWidgetParametersKey);
    const auto* theirs = F2MarketWidgetData::property(data, kMarketGridWidgetParametersKey);
    return mine && mine->isDictionary() && theirs && *mine == *theirs;
}

// --- Widget hooks.

std::shared_ptr<F2WidgetView> F2MarketGridWidget::createWidgetView() { return F2MarketGridWidgetView::create(reuseIdentifier()); }

void F2MarketGridWidget::fitToContent() {
    const auto view = marketGridView();
    if (!view || !view->grid()) return;
    auto& grid = *view->grid();
    auto frame = grid.frame();
    // Callers reload the grid first, since contentSize must already reflect the new rows. A
    // content height of 150 gives a grid of 150 and a preferred height of 157.
    frame.size.height = grid.contentSize().height;
    grid.setFrame(frame);
    setPreferredHeight(frame.size.height + F2MarketGridWidgetView::kBottomInset);
}

void F2MarketGridWidget::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    const auto view = marketGridView();
    if (!view) return;
    // The view may still carry the message or a running spinner from earlier use, so it is reset
    // before the grid is bound.
    view->resetState();
    auto& grid = *view->grid();
    grid.setDataSource(m_dataSource);
    grid.setDelegate(std::static_pointer_cast<F2GridViewDelegate>(sharedAs<F2MarketGridWidget>()));
    // A view can be added while the tile is off screen; refresh then waits for widgetDidAppear.
    if (m_dataSource) m_dataSource->setAutoRefreshEnabled(isWidgetVisible());
    grid.reloadData();
    if (m_dataSource && m_dataSource->viewData())
        setGridHeaderWithDataSource(m_dataSource);
    else
        grid.setGridHeaderView(nullptr);
    // An empty grid would shrink the tile to little more than its inset, so a fixed height is used
    // until there is content.
    if (grid.contentSize().height < 1)
        setPreferredHeight(kEmptyHeight);
    else
        fitToContent();
    // resetState stopped the spinner, so a load that began before this view was attached has to
    // start it again.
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
    // With no rows the grid takes the height of kEmptyRows data rows rather than collapsing. A row
    // height of 30, for example, would give 180 and a preferred height of 187.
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
        // The view can outlive its use by this widget, so the grid must stop asking this source
        // for rows and sending selections here.
        view->grid()->setDataSource({});
        view->grid()->setDelegate({});
    }
}

void F2MarketGridWidget::refreshGrid() {
    if (!m_dataSource) return;
    m_dataSource->refreshData();
    // Shows what the source holds right now; rows delivered later come in through
    // newDataAvailableInDataSource. The header is rebuilt because the view data may have changed
    // with the refresh.
    if (const auto view = marketGridView()) view->grid()->reloadData();
    setGridHeaderWithDataSource(m_dataSource);
}

void F2MarketGridWidget::refreshWidget(bool) { refreshGrid(); }

// Goes through the virtual refreshWidget, so a derived widget's own refresh is used here, unlike
// in marketDataLockStatusWasChanged, which calls refreshGrid directly.
void F2MarketGridWidget::transportRunningStateDidStart() { refreshWidget(false); }

void F2MarketGridWidget::viewWillAppear(bool animated) {
    F2WidgetController::viewWillAppear(animated);
    refresh(false);
}

void F2MarketGridWidget::marketDataLockStatusWasChanged(int status) {
    F2WidgetController::marketDataLockStatusWasChanged(status);
    // Status 2 alone triggers a refresh; for other values only the base class acts.
    if (status == 2) refreshGrid();
}

void F2MarketGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto data = widgetData();
    if (!data || !data->app() || m_viewKey.empty() || m_appId == 0) return;
    auto segue = F2Segue::segueWithApp(*data->app());
    // The title, key and id are copied into the closure, so the segue can run without reaching
    // back into the widget.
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
    // Remembered in the widget so that a view added in the middle of a load can still show its
    // spinner.
    isLoading_ = true;
    if (header()) header()->showProgressIndicator(true, true);
    // The spinner covers only the first load. Once rows are showing, a refresh is marked by the
    // header's progress indicator alone.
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
        // A cell list means values changed in place: those cells are redrawn and the column header
        // stays. No list means the rows or columns may differ, so grid and header are both
        // rebuilt. An empty list still counts as a list.
        if (cells) {
            view->grid()->reloadDataForCells(*cells);
        } else {
            view->grid()->reloadData();
            setGridHeaderWithDataSource(m_dataSource);
        }
        fitToContent();
        view->spinner()->stopAnimating();
    }
    // Runs without a view too, so the info line is current when one is added.
    updateHeaderOnDataSourceUpdate(dataSource);
}

void F2MarketGridWidget::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    if (!m_dataSource) return;
    auto links = m_dataSource->linksForCellInSection(grid, path.section(), path.row());
    F2GridLink::openGridLinks(links, sharedAs<F2ViewController>(), grid.visibleCellAtIndexPath(path));
    // Deselected once the links are opened, so the row does not stay marked when the user comes
    // back.
    grid.setSelected(false, path, true);
}

void F2MarketGridWidget::selectedHeader(F2MarketDataHeader&, F2GridColumnHeader&, unsigned columnIdx) {
    if (!m_dataSource) return;
    GridSortOptions options = m_dataSource->sortOptions();
    const auto column = static_cast<std::int32_t>(columnIdx);
    // A tap on a new column starts at option 1, type 0. Further taps on that column give type 1,
    // then option 0, then option 1 with type 0 again, a cycle of three.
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
    // The source and the header each hold their own options, so both are set before the reload;
    // otherwise the header could show a different sort from the rows.
    m_dataSource->setSortOptions(options);
    const auto view = marketGridView();
    if (!view) return;
    if (auto header = std::dynamic_pointer_cast<F2MarketDataHeader>(view->grid()->gridHeaderView())) header->setSortOptions(options);
    view->grid()->reloadData();
    fitToContent();
}

void F2MarketGridWidget::subtitleFromView(F2MarketDataSource& dataSource) {
    // Without view data the present subtitle stays.
    if (const auto data = dataSource.viewData()) setSubtitle(data->name());
}

void F2MarketGridWidget::performOnAppStack(const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    segue->setRequiresDefaultApp(true);
    F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}
