/*
 * Shows one element of a research module as a data grid, with an action bar for switching the
 * element and for filtering. The state that shapes a request is the current element, the industry,
 * the region, the period, the peer group, the growth and the currency. setModule, setQjLink,
 * chooseSubElement and didApplyFilter change parts of that state and then call refresh, which
 * sends it through requestGrid. A reply loads the grid, and the bar's buttons are enabled once the
 * grid has data. The period must be settled before the peer group, and both before the growth,
 * since each is looked up from the ones before.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJGridViewController.h"

#include <charconv>

#include "platform/foundation/Date.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/Model/F2QJViewData.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"
#include "src/industryresearch/ui/App/F2QJUI.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/F2QJGridViewData.h"
#include "src/industryresearch/ui/ViewControllers/F2QJFilterTable.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"

namespace ui = platform::ui;

namespace {

constexpr unsigned kQJArrowUp = 1;

// Accepts text that is a number from end to end: "12" gives 12, while "12a", "+5" and empty text
// give nothing. "-3" gives -3, so the caller must check the range.
std::optional<std::int64_t> wholeNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// A link can name an element by module tail, compared with both the element's id and its tail, or
// by a view id the element's view knows. A link with neither matches nothing.
bool linkTargets(const F2QJLayoutElement& element, const F2QJLink& link) {
    if (link.moduleTail && (element.elementId() == link.moduleTail || element.tail() == link.moduleTail)) return true;
    return link.viewId && element.view() && element.view()->hasViewId(*link.viewId);
}

// The bar's popovers hang below their button, arrow up, whatever room there is elsewhere.
std::shared_ptr<F2PopoverController> presentBelow(std::shared_ptr<ui::ViewController> content, const std::shared_ptr<platform::Object>& sender) {
    // A sender that is neither a bar button item nor a view gives no popover, so callers test the
    // result before they size it.
    if (auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(sender))
        return F2PopoverController::presentViewController(std::move(content), item, kQJArrowUp, true);
    if (auto view = std::dynamic_pointer_cast<ui::View>(sender))
        return F2PopoverController::presentViewController(std::move(content), view, kQJArrowUp, true);
    return nullptr;
}

}  // namespace

// The service needs a shared_ptr to the screen as its delegate, so the parts are attached here
// after make_shared. viewDidLoad uses the grid without a check, which makes this the way to build
// the screen.
std::shared_ptr<F2QJGridViewController> F2QJGridViewController::create(std::shared_ptr<F2QJLayoutElement> module,
                                                                       std::shared_ptr<F2QJIndustry> industry,
                                                                       std::shared_ptr<F2QJRegion> region,
                                                                       const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QJGridViewController>(userContext, std::move(industry), std::move(region));
    // The service does not exist yet, so choosing the module sends nothing.
    screen->setModule(module);
    screen->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(screen),
                                                              userContext ? userContext->transport() : nullptr);
    screen->m_qjGrid = F2DataGrid::create();
    screen->m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    screen->m_offlineDataProvider = F2QJUserOfflineDataProvider::initWithUserContext(userContext);
    return screen;
}

F2QJGridViewController::F2QJGridViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2QJIndustry> industry,
                                               std::shared_ptr<F2QJRegion> region)
    : F2ViewController(userContext), m_industry(std::move(industry)), m_region(std::move(region)) {}

F2QJGridViewController::~F2QJGridViewController() = default;

// Null both when no element is chosen and when the chosen one has no view, so callers test it.
std::shared_ptr<F2QJView> F2QJGridViewController::currentView() const { return m_currentElement ? m_currentElement->view() : nullptr; }

// Picks the first default period, the first peer group offered for it, and the growth of that
// pair, in this order because each lookup takes the earlier result. Without a period there is
// neither peer group nor growth. With withCurrency false the currency is left alone.
void F2QJGridViewController::chooseDefaults(bool withCurrency) {
    // An element without a view has no choices: none of the previous element's stay behind.
    const auto view = currentView();
    if (!view) {
        m_period.reset();
        m_peerGroup.reset();
        m_growth.reset();
        if (withCurrency) {
            m_currency.clear();
            m_currencyIsEditable = false;
        }
        return;
    }
    const auto* periods = view->defaultPeriods();
    m_period = periods && !periods->empty() ? periods->front() : nullptr;
    m_peerGroup.reset();
    if (m_period) {
        const auto* peers = view->peerGroupsForPeriod(*m_period);
        if (peers && !peers->empty()) m_peerGroup = peers->front();
    }
    m_growth = m_period ? view->growthForPeriod(*m_period, m_peerGroup) : nullptr;
    if (withCurrency) {
        m_currency = view->defaultCurrency();
        m_currencyIsEditable = view->currencyIsEditable();
    }
}

// A new module starts at its first sub-element, or at itself if it has none, with all choices set
// to the defaults. Setting the same module again keeps the element and the choices and just
// refreshes.
void F2QJGridViewController::setModule(const std::shared_ptr<F2QJLayoutElement>& module) {
    if (module != m_module) {
        m_module = module;
        m_currentElement = m_module && !m_module->subElements().empty() ? m_module->subElements().front() : m_module;
        chooseDefaults(true);
    }
    refresh(true);
}

// Points the screen at what a link names. The link is stored in any case, but without a module, or
// when neither the module nor a sub-element matches, the grid and the choices stay as they are.
void F2QJGridViewController::setQjLink(const std::shared_ptr<F2QJLink>& link) {
    m_qjLink = link;
    if (!link || !m_module) return;
    std::shared_ptr<F2QJLayoutElement> target;
    if (linkTargets(*m_module, *link)) {
        target = m_module;
    } else {
        // The loop runs on after a match, so the last matching sub-element is the one taken.
        for (const auto& sub : m_module->subElements())
            if (sub && linkTargets(*sub, *link)) target = sub;
    }
    if (!target) return;
    m_currentElement = target;
    // The present industry and region objects stay when the link names the same ones by code; the
    // link's replace them when they differ or when there are none yet.
    if (link->industry && (!m_industry || link->industry->code() != m_industry->code())) m_industry = link->industry;
    if (link->region && (!m_region || link->region->region() != m_region->region())) m_region = link->region;
    const auto view = currentView();
    if (view && link->periodicity && !link->periodicity->empty()) {
        // A missing or malformed count becomes 0, which fails the range check below. With a
        // maximum of 10, "8" is set, while "12" and "abc" leave the period's own count.
        const auto count = wholeNumber(link->numPeriods).value_or(0);
        if (const auto* periods = view->defaultPeriods()) {
            for (const auto& period : *periods) {
                if (!period || period->periodType() != *link->periodicity) continue;
                m_period = period;
                // A count the filter would refuse (0, negative or above the maximum) leaves the view's.
                const bool inRange = count >= 1 && (!period->maxPeriodCount() || count <= *period->maxPeriodCount());
                if (inRange) period->setPeriodCount(count);
            }
        }
    }
    // A link without a peer group clears the current one. This comes after the period and before
    // the growth, whose lookup needs both.
    m_peerGroup = link->peerId && !link->peerId->empty() ? link->peerId : std::nullopt;
    m_growth = view && m_period ? view->growthForPeriod(*m_period, m_peerGroup) : nullptr;
    if (m_growth && link->valueTypeGrowth && m_growth->possibleValues().count(*link->valueTypeGrowth))
        m_growth->setGrowthId(*link->valueTypeGrowth);
    // Without a view or a period there is no view id to match, so a link naming one differs.
    const auto shownViewId = view && m_period ? view->viewIdForPeriod(*m_period, m_peerGroup) : std::nullopt;
    // The alert informs and does not stop anything: the target is already chosen, and the refresh
    // below still runs. A link with no view id, or an empty one, is not compared.
    if (link->viewId && !link->viewId->empty() && shownViewId != link->viewId) {
        auto alert = F2AlertView::alertViewWithTitle(kInvalidParametersTitle, kViewIdMismatchMessage);
        alert->addButtonWithTitle("OK", nullptr);
        alert->show();
    }
    // Updates the button title and the filter button for the new element. Before viewDidLoad there
    // is no bar and this does nothing; viewWillAppear calls it again later.
    setSubElementControls();
    refresh(true);
}

// Follows the element on show, so the answer can change when the element does.
bool F2QJGridViewController::shouldAutoRefresh() const {
    const auto view = currentView();
    return view && view->isRealTime();
}

void F2QJGridViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    requestGrid(byUser);
}

// Sends the present choices as one query. Without a view, or before create() has attached the
// service, nothing is sent.
void F2QJGridViewController::requestGrid(bool force) {
    const auto view = currentView();
    if (!view || !m_dataService) return;
    // Once the grid shows something, the provider is told not to return offline data for this
    // request.
    if (m_qjGrid && m_qjGrid->hasData() && m_offlineDataProvider) m_offlineDataProvider->setShouldReturnOfflineData(false);
    auto query = F2QJGridQuery::initWithIndustry(m_industry, m_region, view, m_period, m_peerGroup, m_growth, m_currency,
                                                 m_offlineDataProvider);
    query->setForce(force);
    m_currentRequest = m_dataService->getGridForQuery(query);
    // The overlay needs a loaded view to sit in. The base class is named because the local
    // variable view hides the method.
    if (m_loadingView && isViewLoaded()) m_loadingView->showLoadingInView(F2ViewController::view(), "", true);
}

// Loads the grid, then drops the overlay for good: later refreshes of the same element run without
// one, until chooseSubElement makes another.
void F2QJGridViewController::didGetGridData(const std::shared_ptr<F2QJViewData>& data, const Query&, bool) {
    const auto started = platform::Date::now();
    if (m_qjGrid) m_qjGrid->loadData(F2QJGridViewData::create(data), true);
    KXLOG_INFO(KXConsoleCategory::QJ_PERF, "Load data time: %f", started.timeIntervalSince(platform::Date::now()));
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    m_loadingView.reset();
    // Must follow loadData, since the buttons are enabled by whether the grid has data.
    updateControls();
    refreshCompleted();
}

// The service asks for a market data lock instead of sending data. The request is over, so the
// overlay is hidden, but it is kept for the next one, and the grid keeps its content.
void F2QJGridViewController::didGetGridResponseMarketDataLockRequiredForQuery(const Query&) {
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    if (const auto context = userContext(); context && context->marketDataLockManager()) context->marketDataLockManager()->marketDataLockRequired();
    refreshCompleted();
}

void F2QJGridViewController::qjQueryFailed(const Query&, const platform::Error&) {
    // Nothing comes for this request any more: the overlay goes too (it stays for the next request).
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    refreshCompleted();
}

// One default period, a default currency or one growth is enough to make the filter worth showing.
bool F2QJGridViewController::hasParameters(const std::shared_ptr<F2QJView>& view) {
    if (!view) return false;
    if (const auto* periods = view->defaultPeriods(); periods && !periods->empty()) return true;
    if (!view->defaultCurrency().empty()) return true;
    return !view->growths().empty();
}

// The buttons are tested because this can run before they exist: the filter button comes with
// viewDidLoad, the sub-element button with the first call of setSubElementControls that finds
// sub-elements.
void F2QJGridViewController::updateControls() {
    const bool enabled = m_qjGrid && m_qjGrid->hasData();
    if (m_filterButton) m_filterButton->setEnabled(enabled);
    if (m_subElementButton) m_subElementButton->setEnabled(enabled);
}

// Decides what the bar holds and whether it shows. Sub-elements put a button on the left, and a
// view with parameters puts the filter button on the right. The bar is hidden when there is
// neither, so a module with sub-elements but no parameters keeps a bar with the left button alone.
void F2QJGridViewController::setSubElementControls() {
    if (!m_actionBar || !m_module) return;
    const double padding = F2QJUI::paddingBetweenElements();
    const bool hasSubElements = !m_module->subElements().empty();
    std::weak_ptr<F2QJGridViewController> weak = sharedAs<F2QJGridViewController>();
    if (hasSubElements) {
        const auto title = m_currentElement ? m_currentElement->title().value_or("") : std::string();
        // Made anew on each call so that its title follows the current element. The screen owns
        // the button, so the callback holds the screen weakly.
        m_subElementButton = F2ActionItem::itemWithTitle("View: " + title, weak, [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->subModuleButtonPressed(sender.shared_from_this());
        });
        m_actionBar->setLeftActionItems(F2ActionBar::Items{m_subElementButton});
        m_actionBar->setLeftActionItemPadding(padding - 3);
    }
    if (hasParameters(currentView())) {
        m_actionBar->setRightActionItems(F2ActionBar::Items{m_filterButton});
        m_actionBar->setRightActionItemPadding(padding - 2);
        showActionBarAnimated(false);
    } else {
        m_actionBar->setRightActionItems(F2ActionBar::Items{});
        if (hasSubElements) showActionBarAnimated(false);
        else hideActionBarAnimated(false);
    }
    // A button just made must be given its enabled state, which depends on whether the grid has
    // data.
    updateControls();
}

// Puts the grid below the bar. With a padding of 5, a bar 40 high and a view starting at 0, the
// bar runs from 5 to 45 and the grid starts at 50. The inset is added on the left and taken off
// the width, so the right edge stays at the view's.
void F2QJGridViewController::showActionBarAnimated(bool) {
    if (!m_actionBar || !m_qjGrid) return;
    m_actionBar->setHidden(false);
    const auto frame = view()->frame();
    const double padding = F2QJUI::paddingBetweenElements();
    const double barBottom = m_actionBar->frame().maxY();
    m_qjGrid->setGridFrame(ui::Rect{frame.x() + kGridInset, barBottom + padding, frame.width() - kGridInset, frame.height() - barBottom});
}

// Gives the grid the whole view, from its top left corner and without the inset.
void F2QJGridViewController::hideActionBarAnimated(bool) {
    if (!m_actionBar || !m_qjGrid) return;
    m_actionBar->setHidden(true);
    const auto frame = view()->frame();
    // gridView() is used on the next line without a check, so the view is made sure of first.
    m_qjGrid->ensureGridViewExists();
    m_qjGrid->gridView()->setFrame(ui::Rect{0, 0, frame.width(), frame.height()});
}

// Lays out the bar and the grid and makes the filter button, but leaves the choice of what the bar
// holds to setSubElementControls. Nothing is requested here; viewDidAppear does that.
void F2QJGridViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const double padding = F2QJUI::paddingBetweenElements();
    const auto frame = view()->frame();
    m_actionBar = F2ActionBar::create(ui::Rect{frame.x(), frame.y() + padding, frame.width(), F2QJUI::heightGridActionBar()});
    m_actionBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_actionBar->setBackgroundColor(F2QJUI::colorModuleBackground());
    view()->addSubview(m_actionBar);
    view()->setBackgroundColor(F2QJUI::colorModuleBackground());
    std::weak_ptr<F2QJGridViewController> weak = sharedAs<F2QJGridViewController>();
    // Not in the bar yet: setSubElementControls adds it when the view has parameters.
    m_filterButton = F2ActionItem::itemWithTitle("Filter", weak, [weak](ui::Control& sender, const ui::Event*) {
        if (auto self = weak.lock()) self->filterButtonPressed(sender.shared_from_this());
    });
    m_qjGrid->setGridFrame(ui::Rect{frame.x() + kGridInset, frame.y(), frame.width() - kGridInset, frame.height()});
    m_qjGrid->gridView()->setSelectionType(2);
    m_qjGrid->gridView()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    view()->addSubview(m_qjGrid->gridView());
}

// Runs on each appearance, after the bar exists, so a module or link set before the view loaded
// gets its controls here.
void F2QJGridViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    setSubElementControls();
}

// Sends a request without force each time the screen appears. On a screen from create() this is
// what sends the first one, unless the module or a link was set again in the meantime.
void F2QJGridViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    refresh(false);
}

// Has the grid read its data again after the turn; it is skipped while there is no grid view.
void F2QJGridViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) {
    F2ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    if (m_qjGrid && m_qjGrid->gridView()) m_qjGrid->gridView()->reloadData();
}

// The choices are reset first, because both the controls and the request read them. The currency
// chosen earlier carries over to the new element. A fresh overlay is needed since the last reply
// dropped the old one.
void F2QJGridViewController::chooseSubElement(const std::shared_ptr<F2QJLayoutElement>& element) {
    m_currentElement = element;
    chooseDefaults(false);
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    setSubElementControls();
    refresh(true);
}

// Lists the sub-elements in a popover with a checkmark at the current one. If a link made the
// module itself the current element, no row is checked.
void F2QJGridViewController::subModuleButtonPressed(const std::shared_ptr<platform::Object>& sender) {
    if (!m_module) return;
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    std::weak_ptr<F2QJGridViewController> weak = sharedAs<F2QJGridViewController>();
    for (const auto& sub : m_module->subElements()) {
        if (!sub) continue;
        auto cell = F2TableViewCell::defaultCell();
        cell->textLabel()->setText(sub->title().value_or(""));
        cell->setAccessoryType(sub == m_currentElement ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(sub->title(), cell);
        // The marks are moved while the list is still open, then the element is switched and the
        // popover closed. The popover closes even if the screen is already gone.
        row->didSelect = [weak, sub](F2TableRow& chosen) {
            if (const auto table = chosen.tableView(); table && chosen.indexPath) table->deselectRow(*chosen.indexPath, true);
            chosen.cell()->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
            chosen.uncheckOtherRowsInSameSection();
            if (auto self = weak.lock()) self->chooseSubElement(sub);
            if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        };
        section->addRow(row);
    }
    // Counted from the rows and not from the sub-elements, because null ones were skipped: three
    // sub-elements with one null give a popover two rows high plus its chrome.
    const auto rows = section->rows().size();
    auto table = F2Table::tableWithTitle(std::string("View"));
    table->addSection(section);
    auto content = ui::NavigationController::create(F2TableViewController::create(userContext(), table));
    auto popover = presentBelow(content, sender);
    if (popover) popover->setPopoverContentSize(ui::Size{kPopoverWidth, kRowHeight * static_cast<double>(rows) + kPopoverChrome}, true);
}

// Builds a new filter table from the present choices each time, so edits left without "Apply" are
// lost when the filter is next opened. The table is kept in m_filterTable for didApplyFilter to
// read.
void F2QJGridViewController::filterButtonPressed(const std::shared_ptr<platform::Object>& sender) {
    const auto view = currentView();
    if (!view) return;
    std::weak_ptr<F2QJGridViewController> weak = sharedAs<F2QJGridViewController>();
    auto apply = F2BarButtonItem::blueButtonWithTitle("Apply", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didApplyFilter();
    });
    m_filterTable = F2QJFilterTable::initWithView(view, m_period, m_peerGroup, m_growth, m_currency, m_currencyIsEditable);
    // The table passes this context on to the screens of its option lists, so it must be set
    // before a row is tapped.
    m_filterTable->setUserContext(userContext());
    auto screen = F2TableViewController::create(userContext(), m_filterTable);
    screen->navigationItem()->setRightBarButtonItem(apply);
    // A platform navigation controller: the filter's option rows push their lists onto the
    // navigation controller they find above the table screen, and only this kind is found there.
    auto content = ui::NavigationController::create(screen);
    auto popover = presentBelow(content, sender);
    if (popover) popover->setPopoverContentSize(ui::Size{kPopoverWidth, kFilterHeight}, true);
}

// Closes the popover first, even if there turns out to be no filter or no view to apply it to.
void F2QJGridViewController::didApplyFilter() {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    const auto view = currentView();
    if (!m_filterTable || !view) return;
    // A reference into the filter table, so it must not be used once m_filterTable is reset below.
    const auto& filterPeriod = m_filterTable->period();
    if (filterPeriod) {
        if (const auto* periods = view->periodsForPeerGroup(m_filterTable->peerGroup())) {
            for (const auto& period : *periods) {
                // The filter's period is taken if the view offers an equal one for the filter's
                // peer group; otherwise the old period stays. What is stored is the filter's copy,
                // which carries the number of periods typed there, and not the view's entry.
                if (period && period->isEqual(*filterPeriod)) {
                    m_period = filterPeriod;
                    break;
                }
            }
        }
        // The peer group is checked the same way, against those offered for the filter's period.
        // If the filter has none, or one that is not offered, the old one stays.
        if (const auto* peers = view->peerGroupsForPeriod(*filterPeriod)) {
            for (const auto& peer : *peers) {
                if (m_filterTable->peerGroup() && peer == *m_filterTable->peerGroup()) {
                    m_peerGroup = peer;
                    break;
                }
            }
        }
    }
    // Unlike the period and the peer group, the growth and the currency are taken over without a
    // check against the view.
    m_growth = m_filterTable->growth();
    m_currency = m_filterTable->currency();
    // Dropped before the refresh, so a second "Apply" finds no table and changes nothing.
    m_filterTable.reset();
    refresh(true);
}
