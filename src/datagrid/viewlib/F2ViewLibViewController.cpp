/*
 * Shows a view's market data in a grid and ties together the data source, the header, the
 * parameter dialog and the sort dialog. Set-up stores the key, the id and the database first,
 * because merging the stored parameter values and creating the data source depend on them. The
 * grid and the spinner exist only after viewDidLoad, so methods that may run earlier test for
 * them. New data arrives through the data source's delegate calls and updates the grid, the
 * header, the preferences button and the timestamp. Edited parameters and sort options go the
 * other way: into the data source first, then to the grid by a reload.
 */
#include "src/datagrid/viewlib/F2ViewLibViewController.h"

#include <algorithm>
#include <utility>

#include "platform/app/Device.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/headers/F2GridColumnHeader.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/links/F2GridLink.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/datagrid/viewlib/F2ViewLibParametersController.h"
#include "src/datagrid/viewlib/F2ViewLibViewControllerDelegate.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::Rect;

namespace {

bool viewLibOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

// The set-up runs after construction because it needs shared and weak pointers to the screen,
// which cannot be had inside its constructor. The two limits are passed on each time, so a screen
// made here gets the short data source.
std::shared_ptr<F2ViewLibViewController> F2ViewLibViewController::initWithTitle(
    const std::string& title, const std::string& viewKey, std::int32_t appId, const std::shared_ptr<F2UserContext>& userContext,
    Parameters parameters, std::uint32_t numGridRows, std::uint32_t numGridSections) {
    auto screen = std::make_shared<F2ViewLibViewController>(userContext);
    screen->commonInit(title, viewKey, appId);
    screen->makeDataSource(screen->populateInitialParameters(std::move(parameters), viewKey),
                           std::make_pair(numGridRows, numGridSections));
    return screen;
}

F2ViewLibViewController::F2ViewLibViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2ViewLibViewController::~F2ViewLibViewController() {
    // If something else still holds the data source, it would otherwise go on refreshing without
    // its screen.
    if (dataSource_) dataSource_->setAutoRefreshEnabled(false);
}

void F2ViewLibViewController::commonInit(const std::string& title, const std::string& viewKey, std::int32_t appId) {
    m_viewKey = viewKey;
    m_appId = appId;
    setTitle(title);
    // Used as the left inset when viewDidLoad creates the grid; setGridPadding can change it
    // before or after that.
    gridPadding_ = viewLibOnPad() ? 10 : 0;
    headersVisible_ = true;
    auto item = stackItem();
    item->setHidesActionBar(false);
    // The screen holds the item that holds this action, so a strong pointer here would keep both
    // alive for good.
    std::weak_ptr<F2ViewLibViewController> weak = sharedAs<F2ViewLibViewController>();
    auto action = [weak](platform::ui::Control& sender, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->showPreferences(std::static_pointer_cast<platform::ui::View>(sender.shared_from_this()));
    };
    if (viewLibOnPad()) {
        prefItem_ = F2ActionItemF2Toolbar::prefItemTarget(weak, action);
        // On a pad the item is not placed yet; setPrefButtonHidden inserts it once data with a
        // visible parameter arrives.
        item->setRightActionItems(F2AppStackItem::ActionItems{});
    } else {
        prefItem_ = F2ActionItemF2Toolbar::optionsItemTarget(weak, action);
    }
    sortingEnabled_ = true;
    const auto context = userContext();
    if (context && context->tarvoManager()) {
        // A failure here leaves the database pointer empty: parameter values are then neither
        // loaded nor stored, and the rest of the set-up goes on.
        try {
            m_keyValueDatabase = F2KeyValueDatabase::create(context->tarvoManager()->userUuid(), context->tarvoManager(),
                                                            kMonitorsDatabaseContext);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::VIEWLIB, "View parameters database unavailable: %s", e.what());
        }
    }
    setNeedsLiveData();
}

void F2ViewLibViewController::makeDataSource(Parameters parameters,
                                             std::optional<std::pair<std::uint32_t, std::uint32_t>> shortLimits) {
    std::weak_ptr<F2MarketDataSourceDelegate> self = sharedAs<F2ViewLibViewController>();
    if (shortLimits) {
        auto source = F2ShortMarketDataSource::create(m_viewKey, m_appId, self, std::move(parameters));
        // The pair holds rows first and sections second, in the order in which initWithTitle
        // builds it.
        source->setMaxRowsPerSection(shortLimits->first);
        source->setMaxSections(shortLimits->second);
        dataSource_ = source;
    } else {
        dataSource_ = F2MarketDataSource::create(m_viewKey, m_appId, self, std::move(parameters));
    }
    // Only the interval is set here; viewWillAppear switches the refreshing on.
    dataSource_->setAutoRefreshInterval(kRefreshInterval);
}

void F2ViewLibViewController::updateStackItemWidgetData() { stackItem()->setWidgetData(createWidgetData()); }

// --- Stored parameter values.

bool F2ViewLibViewController::shouldStoreParameter(const Parameter& parameter) const {
    return parameter.visible() && parameter.currentValueString() != parameter.defaultValueString();
}

F2ViewLibViewController::Parameters F2ViewLibViewController::parameterValuesForStorage() const {
    Parameters values;
    if (!dataSource_) return values;
    for (const auto& p : dataSource_->parameters())
        if (p && shouldStoreParameter(*p)) values[p->key()] = p->currentValueString();
    return values;
}

// The values written come from the data source, so it must already hold the new parameters; the
// list passed in only decides whether there is anything to store.
void F2ViewLibViewController::storeCurrentParameterValues(const ParameterList& parameters, const std::string& viewKey) {
    if (parameters.empty() || !m_keyValueDatabase) return;
    // Built anew and stored even when empty, as it is once the visible values are all back at
    // their defaults.
    platform::Value record = platform::Value::dictionary();
    for (const auto& [key, value] : parameterValuesForStorage()) record[key] = platform::Value(value);
    m_keyValueDatabase->storeObject(record, viewKey, F2KeyValueDatabase::kDefaultBucket);
}

// Stored values win over the caller's, and keys found on one side only are kept: a=1, b=2 from the
// caller and b=3 from the record give a=1, b=3.
F2ViewLibViewController::Parameters F2ViewLibViewController::populateInitialParameters(Parameters parameters,
                                                                                      const std::string& viewKey) const {
    if (!m_keyValueDatabase) return parameters;
    // Asked first, so that a view with no record returns quietly and only an unreadable record is
    // logged.
    if (!m_keyValueDatabase->dataRecordForKey(viewKey, F2KeyValueDatabase::kDefaultBucket)) return parameters;
    const auto stored = m_keyValueDatabase->dictionaryForKey(viewKey, F2KeyValueDatabase::kDefaultBucket);
    if (!stored || !stored->isDictionary()) {
        // Not a record of ours: the caller's values stand, the record is not read as "no values".
        KXLOG_WARN(KXConsoleCategory::VIEWLIB, "Ignored unreadable parameter values of view %s", viewKey.c_str());
        return parameters;
    }
    // An entry that is not a string is skipped, which leaves the caller's value for that key.
    for (const auto& [key, value] : stored->asDictionary())
        if (value.isString()) parameters[key] = *value.string();
    return parameters;
}

// --- Display.

void F2ViewLibViewController::startSpinner() {
    if (!m_spinner) return;
    m_spinner->setHidden(false);
    m_spinner->startAnimating();
}

void F2ViewLibViewController::stopSpinner() {
    if (m_spinner) m_spinner->stopAnimating();
}

// Makes a new header on each call and copies the sorting flag and the sort options into it, so
// lasting settings belong in the screen or the data source, not in a header object. Before the
// grid exists nothing happens; viewWillAppear reaches this method again and applies the fields by
// then.
void F2ViewLibViewController::updateHeader() {
    if (!grid_ || !dataSource_) return;
    std::shared_ptr<F2MarketDataHeaderDelegate> self = sharedAs<F2ViewLibViewController>();
    auto header = F2MarketDataHeader::create(kHeaderHeight, self, dataSource_, grid_);
    header->setSortingEnabled(sortingEnabled_);
    header->setSortOptions(dataSource_->sortOptions());
    // A null header takes the strip off the grid when headers are switched off.
    grid_->setGridHeaderView(headersVisible_ ? header : nullptr);
}

void F2ViewLibViewController::setSortingEnabled(bool enabled) {
    sortingEnabled_ = enabled;
    updateHeader();
}

void F2ViewLibViewController::setHeadersVisible(bool visible) {
    headersVisible_ = visible;
    updateHeader();
}

void F2ViewLibViewController::setGridPadding(double padding) {
    gridPadding_ = padding;
    // Before the view is loaded only the field changes, and viewDidLoad reads it.
    if (!grid_ || !isViewLoaded()) return;
    auto frame = grid_->frame();
    frame.origin.x = padding;
    // Narrowed by the inset so that the right edge stays in place: in a view 768 wide, a padding
    // of 10 gives x 10 and width 758.
    frame.size.width = view()->bounds().size.width - padding;
    grid_->setFrame(frame);
}

// On a pad the item is added to or removed from the right action items; elsewhere it stays in the
// toolbar once added, and only its hidden flag changes.
void F2ViewLibViewController::setPrefButtonHidden(bool hidden) {
    if (!prefItem_) return;
    auto item = stackItem();
    if (viewLibOnPad()) {
        auto items = item->rightActionItems().value_or(F2AppStackItem::ActionItems{});
        const auto at = std::find(items.begin(), items.end(), prefItem_);
        // Both cases look at whether the item is present, so repeated calls neither add it twice
        // nor erase the end iterator.
        if (hidden && at != items.end()) items.erase(at);
        if (!hidden && at == items.end()) items.insert(items.begin(), prefItem_);
        item->setRightActionItems(items);
    } else {
        auto items = item->toolbarItems();
        // The toolbar holds the item wrapped in a bar button, so it is recognised by its custom
        // view.
        const bool present = std::any_of(items.begin(), items.end(), [&](const auto& b) { return b && b->customView() == prefItem_; });
        if (!present) items.insert(items.begin(), platform::ui::BarButtonItem::createWithCustomView(prefItem_));
        item->setToolbarItems(items);
    }
    prefItem_->setHidden(hidden);
}

// --- Dialogs.

void F2ViewLibViewController::showPreferences(const std::shared_ptr<platform::ui::View>& sender) {
    // A second tap while the popover is open closes it and drops the edited copies without
    // applying them.
    if (m_paramController && paramPopover_) {
        paramPopover_->dismissPopoverAnimated(true);
        paramPopover_.reset();
        m_paramController.reset();
        return;
    }
    // A data source without parameters takes them from the loaded view data; if there is none yet,
    // the dialog opens with an empty table.
    if (dataSource_->parameters().empty())
        if (auto data = dataSource_->viewData()) dataSource_->setParameters(data->parameters());
    m_paramController = F2ViewLibParametersController::initWithUserContext(userContext(), dataSource_->parameters());
    // Weak, because the screen holds the controller whose button holds this closure.
    std::weak_ptr<F2ViewLibViewController> weak = sharedAs<F2ViewLibViewController>();
    m_paramController->navigationItem()->setRightBarButtonItem(
        F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->settingsDone();
        }));
    auto navigation = platform::ui::NavigationController::create(m_paramController);
    if (viewLibOnPad()) {
        paramPopover_ = F2PopoverController::presentViewController(navigation, sender);
        // The delegate call clears the fields when the popover is dismissed, so that the next tap
        // opens a fresh dialog.
        if (paramPopover_) paramPopover_->setDelegate(std::static_pointer_cast<F2PopoverControllerDelegate>(sharedAs<F2ViewLibViewController>()));
    } else {
        presentViewController(navigation, true);
    }
}

// An open parameter popover decides the route; without one the dialog is taken to be presented
// modally.
void F2ViewLibViewController::dismissDialog() {
    if (paramPopover_) {
        paramPopover_->dismissPopoverAnimated(true);
        paramPopover_.reset();
    } else {
        dismissViewController(true);
    }
}

// The order matters: the data source takes the edited copies first, because both storing and the
// grid reload work from the data source. The controller is released last, after its list has been
// read and its dialog dismissed. A call with no open dialog changes nothing.
void F2ViewLibViewController::settingsDone() {
    if (!m_paramController) return;
    startSpinner();
    dataSource_->setParameters(m_paramController->parameters());
    storeCurrentParameterValues(dataSource_->parameters(), m_viewKey);
    updateStackItemWidgetData();
    if (grid_) grid_->reloadData();
    dismissDialog();
    m_paramController.reset();
}

void F2ViewLibViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // A late call from a popover that is no longer the current one must not drop the controller of
    // a newer dialog.
    if (paramPopover_.get() != &popover) return;
    paramPopover_.reset();
    m_paramController.reset();
}

void F2ViewLibViewController::selectedHeader(F2MarketDataHeader&, F2GridColumnHeader& columnHeader, unsigned columnIdx) {
    GridSortOptions options = dataSource_->sortOptions();
    options.sortColumn = static_cast<std::int32_t>(columnIdx);
    // The first row of the first table model speaks for the whole column. With no data, no rows,
    // or a row too short for this index, the column counts as not numeric.
    bool numeric = false;
    if (auto data = dataSource_->viewData(); data && !data->tableModels().empty() && data->tableModels()[0]) {
        const auto& rows = data->tableModels()[0]->rows();
        if (!rows.empty() && rows[0] && columnIdx < rows[0]->dataCells().size() && rows[0]->dataCells()[columnIdx]) {
            const auto type = rows[0]->dataCells()[columnIdx]->type();
            numeric = type == Column::REAL || type == Column::PRICE || type == Column::CHANGE || type == Column::NEGATIVE_CHANGE;
        }
    }
    auto sort = F2GridSortViewController::create(userContext(), options, numeric, true);
    sort->setDelegate(std::static_pointer_cast<F2GridSortViewControllerDelegate>(sharedAs<F2ViewLibViewController>()));
    auto navigation = platform::ui::NavigationController::create(sort);
    if (viewLibOnPad()) {
        const auto bounds = columnHeader.bounds();
        // The popover points at a 1 by 1 spot in the middle of the header: for a header 100 by 40
        // that is x 50, y 20.
        F2PopoverController::presentViewController(navigation, Rect{bounds.size.width / 2, bounds.size.height / 2, 1, 1},
                                                   std::static_pointer_cast<platform::ui::View>(columnHeader.shared_from_this()),
                                                   static_cast<unsigned>(platform::ui::PopoverArrowDirection::Up), true);
    } else {
        presentViewController(navigation, true);
    }
}

void F2ViewLibViewController::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    // Set before the reload below, and also used by updateHeader, so a header built later shows
    // the same options.
    dataSource_->setSortOptions(options);
    // The cast gives null when the headers are hidden, and then there is nothing to update.
    if (grid_)
        if (auto header = std::dynamic_pointer_cast<F2MarketDataHeader>(grid_->gridHeaderView())) header->setSortOptions(options);
    if (grid_) grid_->reloadData();
    // The sort popover is not kept in a field, so it is found as the one currently visible.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

// --- Data and grid.

std::size_t F2ViewLibViewController::dataSourceRowCount() {
    if (!grid_) return 0;
    std::size_t rows = 0;
    const std::size_t sections = dataSource_->numberOfSectionsInGridView(*grid_);
    for (std::size_t s = 0; s < sections; ++s) rows += dataSource_->numberOfRowsForGridView(*grid_, s);
    return rows;
}

void F2ViewLibViewController::newDataAvailableInDataSource(F2MarketDataSource& dataSource,
                                                           const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                                           platform::Date requestTime) {
    stopSpinner();
    // Filled only when still empty; settingsDone renews it after the parameters change.
    if (!stackItem()->widgetData()) updateStackItemWidgetData();
    if (grid_) {
        // Single cells can be reloaded only while the row counts agree. If the grid holds 20 rows
        // and the data source now has 22, the whole grid is reloaded and the header rebuilt, as
        // also happens when no cell list is given.
        if (cells && grid_->rowCount() == dataSourceRowCount()) {
            grid_->reloadDataForCells(*cells);
        } else {
            grid_->reloadData();
            updateHeader();
        }
    }
    stackItem()->setTimestamp(requestTime);
    // Stays false without view data or with hidden parameters only, and the preferences button is
    // then hidden, since its dialog would have no rows.
    bool anyVisible = false;
    if (auto data = dataSource.viewData())
        for (const auto& p : data->parameters()) anyVisible = anyVisible || (p && p->visible());
    setPrefButtonHidden(!anyVisible);
    // Told last, so the delegate finds the grid, the button and the timestamp already updated.
    if (auto d = delegate()) d->newDataAvailableForViewController(*this, dataSource);
}

void F2ViewLibViewController::dataSourceRequestCompeletedWithTimestamp(F2MarketDataSource&, platform::Date) {
    setHasLiveData(m_viewKey);
}

void F2ViewLibViewController::dataSourceDidSelectSection(F2MarketDataSource&, std::size_t section) {
    if (!grid_) return;
    // A section without a link ignores the tap.
    if (auto link = dataSource_->linkForGridSection(*grid_, section)) link->openInViewController(sharedAs<F2ViewController>());
}

void F2ViewLibViewController::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    auto links = dataSource_->linksForCellInSection(grid, path.section(), path.row());
    F2GridLink::openGridLinks(links, sharedAs<F2ViewController>(), grid.visibleCellAtIndexPath(path));
    // Cleared once the links have been handled, so the row does not stay selected.
    grid.setSelected(false, path, true);
}

// --- Life cycle.

platform::InterfaceOrientationMask F2ViewLibViewController::supportedInterfaceOrientations() const {
    return viewLibOnPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2ViewLibViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // Only a refresh asked for by the user calls for live data again; the data source is refreshed
    // in both cases.
    if (byUser) setNeedsLiveData();
    dataSource_->refreshData();
}

void F2ViewLibViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    stackItem()->setRightActionItemPadding(5);
    auto root = view();
    if (const auto theme = KXTheme::theme()) root->setBackgroundColor(theme->generalBackgroundColor());
    const auto bounds = root->bounds();
    // Starts at the inset and is narrower by the same amount, so the grid ends at the view's right
    // edge.
    grid_ = F2GridView::create(Rect{gridPadding_, 0, bounds.size.width - gridPadding_, bounds.size.height});
    grid_->setRowSeparator(nullptr);
    grid_->setDataSource(dataSource_);
    grid_->setDelegate(std::static_pointer_cast<F2GridViewDelegate>(sharedAs<F2ViewLibViewController>()));
    grid_->setSelectionType(F2GridSelectionTypeRow);
    grid_->setBackgroundColor(root->backgroundColor());
    grid_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    grid_->setStickyColumn(true);
    grid_->setStickyHeader(true);
    root->addSubview(grid_);

    m_spinner = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    // Centres a 20 by 20 spinner: in a view of 320 by 480 it starts at x 150, y 230. The flexible
    // margins set next keep it centred when the view is resized.
    m_spinner->setFrame(Rect{bounds.size.width / 2 - 10, bounds.size.height / 2 - 10, 20, 20});
    m_spinner->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin | platform::ui::AutoresizingMask::FlexibleRightMargin |
                                   platform::ui::AutoresizingMask::FlexibleTopMargin | platform::ui::AutoresizingMask::FlexibleBottomMargin);
    m_spinner->setHidesWhenStopped(true);
    root->addSubview(m_spinner);
}

void F2ViewLibViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    layoutForOrientation(interfaceOrientation());
    // The data source is used here without a test, so makeDataSource must have run before the
    // screen appears.
    dataSource_->setAutoRefreshEnabled(true);
    grid_->reloadData();
    // An empty grid after the reload means there is nothing to show yet; the spinner then runs
    // until new data arrives or viewDidAppear finds rows.
    if (grid_->rowCount() == 0) startSpinner();
}

void F2ViewLibViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (grid_->rowCount() > 0) stopSpinner();
}

void F2ViewLibViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // Pairs with viewWillAppear, so a screen that is not showing does not refresh itself.
    dataSource_->setAutoRefreshEnabled(false);
}

void F2ViewLibViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    // A layout pass can come before viewDidLoad has made the grid.
    if (!grid_) return;
    grid_->reloadData();
    updateHeader();
}

void F2ViewLibViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Uses the orientation being turned to, so the toolbar changes before the rotation; the grid
    // is reloaded afterwards in didRotateFromInterfaceOrientation.
    layoutForOrientation(orientation);
}

void F2ViewLibViewController::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) {
    F2ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    if (!grid_) return;
    grid_->reloadData();
    updateHeader();
}

void F2ViewLibViewController::layoutForOrientation(platform::ui::InterfaceOrientation orientation) {
    if (!viewLibOnPad()) stackItem()->setHidesToolbar(platform::ui::isLandscape(orientation));
    // The earlier setting is saved and put back, not simply switched on, so a caller that had
    // animations off keeps them off.
    const bool animations = platform::ui::View::areAnimationsEnabled();
    platform::ui::View::setAnimationsEnabled(false);
    updateHeader();
    platform::ui::View::setAnimationsEnabled(animations);
}

// Shown in the root view of the key window, not in this screen's own view; with no sheet, key
// window or root controller nothing appears.
void F2ViewLibViewController::presentActionSheet(const std::shared_ptr<platform::ui::ActionSheet>& sheet) {
    if (!sheet) return;
    const auto window = platform::ui::Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    if (root) sheet->showInView(root->view());
}
