/*
 * Lists the modules of one industry and region and opens a screen for the chosen one. setIndustry
 * starts the cycle: it replaces the query, empties the list and sends a request, whose answer
 * arrives in didGetLayout or qjQueryFailed. The table reads its sections and rows from m_modules,
 * while m_query is the record of which industry and region are shown. The last module screen
 * opened is kept, so that later layouts can be passed to it and its row selected again.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJModuleGroupListViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJLayoutQuery.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"

namespace ui = platform::ui;

namespace {

// A null link or one without a tail gives an empty string; "ab1" gives "AB1". The characters go
// through unsigned char because std::toupper is undefined for negative values.
std::string upperModuleTail(const std::shared_ptr<F2QJLink>& link) {
    std::string tail = link && link->moduleTail ? *link->moduleTail : std::string();
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return tail;
}

}  // namespace

// Made in two steps because the data service takes a shared pointer to the screen as its delegate,
// and none exists while the constructor runs. A null user context gives the service a null
// transport.
std::shared_ptr<F2QJModuleGroupListViewController> F2QJModuleGroupListViewController::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QJModuleGroupListViewController>(userContext);
    screen->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(screen),
                                                              userContext ? userContext->transport() : nullptr);
    screen->m_offlineDataProvider = F2QJUserOfflineDataProvider::initWithUserContext(userContext);
    return screen;
}

// Leaves the data service and offline provider null. Use create(), since requestModules calls the
// service without testing it.
F2QJModuleGroupListViewController::F2QJModuleGroupListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

// tableView() hands out shared ownership, so the table may still be alive after this and must not
// keep links to the screen.
F2QJModuleGroupListViewController::~F2QJModuleGroupListViewController() {
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// Like region(), reads from the current query rather than a separate field, so the two cannot
// drift from what was requested. Null before the first setIndustry.
std::shared_ptr<F2QJIndustry> F2QJModuleGroupListViewController::industry() const { return m_query ? m_query->industry() : nullptr; }

std::shared_ptr<F2QJRegion> F2QJModuleGroupListViewController::region() const { return m_query ? m_query->region() : nullptr; }

// The screen is reused, so everything left from the previous industry is replaced here: query,
// title, rows and region button. The request comes last, when the list is already empty. "Autos"
// and "Europe" give the title "Autos, Europe"; a missing name leaves its side of the comma blank.
void F2QJModuleGroupListViewController::setIndustry(const std::shared_ptr<F2QJIndustry>& industry,
                                                    const std::shared_ptr<F2QJRegion>& region) {
    m_query = F2QJLayoutQuery::initWithIndustry(industry, region, m_offlineDataProvider);
    setTitle((industry ? industry->name().value_or("") : std::string()) + ", " + (region ? region->name().value_or("") : std::string()));
    // Emptied before the answer comes, so old rows never stand under the new title. An empty list
    // is also what lets qjQueryFailed show its alert.
    m_modules.clear();
    if (m_tableView) m_tableView->reloadData();
    const bool severalRegions = industry && industry->regions() && industry->regions()->size() >= 2;
    if (!severalRegions) {
        // With one region or none there is nothing to choose, and a button left by the previous
        // industry has to go.
        navigationItem()->setRightBarButtonItem(nullptr);
    } else {
        // The button is held by this screen's own navigation item, so a strong capture would form
        // a cycle and keep the screen alive for good.
        std::weak_ptr<F2QJModuleGroupListViewController> weak = sharedAs<F2QJModuleGroupListViewController>();
        // The label is fixed when the button is made; a change of region goes through setIndustry,
        // which makes a new one.
        auto button = ui::BarButtonItem::create(region ? region->name().value_or("") : std::string(), ui::BarButtonItemStyle::Plain,
                                                [weak](ui::BarButtonItem& sender) {
                                                    if (auto self = weak.lock())
                                                        self->regionChanged(std::static_pointer_cast<ui::BarButtonItem>(sender.shared_from_this()));
                                                });
        navigationItem()->setRightBarButtonItem(button);
    }
    requestModules(false);
}

// setIndustry passes false, and a refresh passes whether the user asked for it. The row selection
// is dropped even when there is no query yet and nothing is sent.
void F2QJModuleGroupListViewController::requestModules(bool force) {
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
    }
    if (!m_query) return;
    m_query->setForce(force);
    m_currentRequest = m_dataService->getModulesForQuery(m_query);
}

void F2QJModuleGroupListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    requestModules(byUser);
    // Does not wait for the layout: the refresh counts as complete once the request is made, and
    // didGetLayout updates the rows later.
    refreshCompleted();
}

// Null for a section or row out of range and for a null section; cellForRow then shows an empty
// text and didSelect does nothing.
std::shared_ptr<F2QJLayoutElement> F2QJModuleGroupListViewController::subElementAt(const ui::IndexPath& indexPath) const {
    if (indexPath.section() >= m_modules.size() || !m_modules[indexPath.section()]) return nullptr;
    const auto& rows = m_modules[indexPath.section()]->subElements();
    return indexPath.row() < rows.size() ? rows[indexPath.row()] : nullptr;
}

// Null clears the selection. An element that is not in the list leaves the selection as it was.
void F2QJModuleGroupListViewController::selectModule(const std::shared_ptr<F2QJLayoutElement>& element) {
    if (!m_tableView) return;
    if (!element) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
        return;
    }
    for (std::size_t section = 0; section < m_modules.size(); ++section) {
        if (!m_modules[section]) continue;
        const auto& rows = m_modules[section]->subElements();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Compared with isEqual, not by pointer, so the element need not be the very object
            // held in m_modules.
            if (!rows[row] || !rows[row]->isEqual(*element)) continue;
            m_tableView->selectRow(ui::IndexPath::forRow(row, section), false, ui::TableViewScrollPosition::None);
            // Ends only the row loop; later sections are still searched.
            break;
        }
    }
}

// Selects the open module's row only if its screen shows this list's industry and region. If that
// screen was opened for Europe and the list has since moved to another region, the selection is
// left alone. A matching screen with no module yet clears it.
void F2QJModuleGroupListViewController::selectForCurrentDetailView() {
    if (!m_childViewController || !m_query) return;
    const auto& childIndustry = m_childViewController->industry();
    const auto& childRegion = m_childViewController->region();
    if (!childIndustry || !childRegion || !m_query->industry() || !m_query->region()) return;
    if (childIndustry->code() != m_query->industry()->code() || childRegion->region() != m_query->region()->region()) return;
    selectModule(m_childViewController->module());
}

std::shared_ptr<F2QJModuleViewController> F2QJModuleGroupListViewController::viewControllerForLink(const std::shared_ptr<F2QJLink>& link) {
    const auto tail = upperModuleTail(link);
    std::shared_ptr<F2QJLayoutElement> found;
    for (const auto& module : m_modules) {
        // Once something is found the remaining modules are passed over, so the first match in
        // list order wins.
        if (!module || found) continue;
        for (const auto& sub : module->subElements()) {
            if (sub && F2QJLayoutElement::elementForModuleName(tail, sub)) {
                found = sub;
                break;
            }
        }
    }
    // `found` is null when the layout has not arrived or has no such module. Keeping the screen in
    // m_childViewController is what lets didGetLayout hand it the next layout.
    m_childViewController = F2QJModuleViewController::create(found, industry(), region(), link, userContext());
    return m_childViewController;
}

// Builds the region chooser afresh at each tap, one row per region, with the shown region checked.
// Choosing a row runs setIndustry with the same industry and the new region.
void F2QJModuleGroupListViewController::regionChanged(const std::shared_ptr<ui::BarButtonItem>& sender) {
    const auto current = industry();
    if (!current || !current->regions()) return;
    auto section = F2TableSection::sectionWithTitle(std::string(kRegionsSectionTitle));
    const auto shownRegion = region();
    std::weak_ptr<F2QJModuleGroupListViewController> weak = sharedAs<F2QJModuleGroupListViewController>();
    for (const auto& choice : *current->regions()) {
        if (!choice) continue;
        auto cell = F2TableViewCell::defaultCell();
        cell->textLabel()->setText(choice->name().value_or(""));
        cell->setAccessoryType(shownRegion && shownRegion->region() == choice->region() ? ui::TableViewCellAccessoryType::Checkmark
                                                                                          : ui::TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(choice->name(), cell);
        // The row arrives as a parameter and the screen is captured weakly, so the closure owns
        // neither; it does own its region.
        row->didSelect = [weak, choice](F2TableRow& chosen) {
            if (const auto table = chosen.tableView(); table && chosen.indexPath) table->deselectRow(*chosen.indexPath, true);
            chosen.cell()->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
            chosen.uncheckOtherRowsInSameSection();
            // industry() returns its own shared pointer, which keeps the industry alive while
            // setIndustry replaces the query it came from.
            if (auto self = weak.lock()) self->setIndustry(self->industry(), choice);
            // Looked up at the time of the tap, since the popover is created only after the rows
            // and their closures.
            if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        };
        section->addRow(row);
    }
    auto table = F2Table::tableWithTitle(std::string(kChangeRegionTitle));
    table->addSection(section);
    auto content = F2NavigationController::create(F2TableViewController::create(userContext(), table));
    auto popover = F2PopoverController::create(content, nullptr, sender, ui::Rect{}, 1u);
    popover->presentAnimated(true);
}

// The order matters: the rows must be in place before one can be selected, and the module screen
// gets the layout first because selectForCurrentDetailView reads its module, which may be settled
// by this very layout.
void F2QJModuleGroupListViewController::didGetLayout(const List<F2QJLayoutElement>& elements, const Query& query) {
    m_modules = elements;
    if (m_tableView) m_tableView->reloadData();
    if (m_childViewController) m_childViewController->didGetLayout(elements, query);
    selectForCurrentDetailView();
}

void F2QJModuleGroupListViewController::qjQueryFailed(const Query& query, const platform::Error&) {
    // Shows the alert only for the current query and an empty list. A failure of a query that
    // setIndustry has since replaced is ignored, and a failed refresh keeps the rows already shown
    // without a message.
    if (!query || query != std::static_pointer_cast<F2QJQuery>(m_query) || !m_modules.empty()) return;
    const auto current = industry();
    auto alert = F2AlertView::alertViewWithTitle(kLoadingErrorTitle, "Unable to retrieve QJ Modules for Industry " +
                                                                         (current ? current->name().value_or("") : std::string()));
    alert->addButtonWithTitle("OK", nullptr);
    alert->show();
}

// setIndustry may run before the view loads; modules that have arrived by then wait in m_modules,
// and the table reads them once it is attached here.
void F2QJModuleGroupListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setIndependantHighlightColorEnabled(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2QJModuleGroupListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2QJModuleGroupListViewController>()));
    view()->addSubview(m_tableView);
}

void F2QJModuleGroupListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Restores the selection that viewDidDisappear cleared, and covers a layout that arrived while
    // the list was off screen.
    selectForCurrentDetailView();
}

void F2QJModuleGroupListViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    // Clears only the highlight. m_childViewController is kept, so the row can be found again on
    // return.
    selectModule(nullptr);
}

// Null entries count as sections too, with no rows and no header, so that a section number is
// always an index into m_modules.
std::size_t F2QJModuleGroupListViewController::numberOfSections(ui::TableView&) { return m_modules.size(); }

std::size_t F2QJModuleGroupListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    return section < m_modules.size() && m_modules[section] ? m_modules[section]->subElements().size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2QJModuleGroupListViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    auto cell = F2TableViewCell::create();
    cell->setFrame(ui::Rect{0, 0, 320, 0});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    const auto element = subElementAt(indexPath);
    cell->textLabel()->setText(element ? element->title().value_or("") : std::string());
    return cell;
}

std::optional<std::string> F2QJModuleGroupListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    if (section >= m_modules.size() || !m_modules[section]) return std::nullopt;
    const auto& title = m_modules[section]->title();
    // An empty title is treated like a missing one, so no blank header is drawn.
    if (!title || title->empty()) return std::nullopt;
    return title;
}

// Makes a new module screen for each tap, with no link. The row is not deselected, so it goes on
// marking the module opened in the detail column.
void F2QJModuleGroupListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto element = subElementAt(indexPath);
    if (!element) return;
    m_childViewController = F2QJModuleViewController::create(element, industry(), region(), nullptr, userContext());
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()))
        stack->setOrPushDetailViewController(m_childViewController, true);
}
