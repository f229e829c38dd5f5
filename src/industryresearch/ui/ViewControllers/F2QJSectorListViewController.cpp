/*
 * Lists the sectors of the dashboard hierarchy and leads from there to an industry list or to the
 * latest analysis of all industries. create wires up the data service and starts the first
 * request; the answer fills m_sections and m_sqrls, which the table and the detail screen read. A
 * non-null m_query marks a request in progress, and showDefaultDetailScreen postpones itself while
 * it is set. One industry list screen is shared by all sectors and given a new sector before each
 * use. The highlighted row follows the screen shown in the detail column.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJSectorListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"
#include "src/industryresearch/Model/F2QJDashboardSection.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJSector.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/App/F2QJApp.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/ViewControllers/F2QJIndustryListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJLatestAnalysisViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

// Work that needs a shared_ptr to the screen, such as making it the service's delegate, is done
// here and not in the constructor. The service and the offline provider must exist before
// requestIndustries, which uses both.
std::shared_ptr<F2QJSectorListViewController> F2QJSectorListViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QJSectorListViewController>(userContext);
    screen->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(screen),
                                                              userContext ? userContext->transport() : nullptr);
    screen->m_offlineDataProvider = F2QJUserOfflineDataProvider::initWithUserContext(userContext);
    // Starts from the hierarchy an earlier screen left in the app, so sectors and links can be
    // resolved before the answer arrives. It also keeps a failed request from raising an alert.
    if (userContext) {
        if (auto app = std::dynamic_pointer_cast<F2QJApp>(userContext->appWithName(kF2AppNameQJ)); app && app->dashboardHierarchy())
            screen->m_sections = *app->dashboardHierarchy();
    }
    screen->m_industryListVC = F2QJIndustryListViewController::create(userContext);
    screen->m_showDefaultDetail = false;
    screen->requestIndustries(false);
    return screen;
}

F2QJSectorListViewController::F2QJSectorListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle(kTitle);
}

// The table can outlive this screen if something else holds it, so its delegate and data source
// are cleared first.
F2QJSectorListViewController::~F2QJSectorListViewController() {
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// Storing the query marks the request as pending until one of the two delegate callbacks resets
// it. qjQueryFailed also compares against it to recognise the current request.
void F2QJSectorListViewController::requestIndustries(bool force) {
    m_query = F2QJDashboardHierarchyQuery::initWithOfflineDataProvider(m_offlineDataProvider);
    m_query->setForce(force);
    m_currentRequest = m_dataService->getDashboardForQuery(m_query);
}

// Forces the request only when the user asked for it. Completion is reported at once; the table
// reloads later, when the answer arrives.
void F2QJSectorListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    requestIndustries(byUser);
    refreshCompleted();
}

void F2QJSectorListViewController::showDefaultDetailScreen() {
    // The query strings may still be on their way, so the wish is noted and
    // didGetDashboardHierarchy calls this again. With no request pending and no query strings,
    // nothing opens.
    if (m_query) {
        m_showDefaultDetail = true;
        return;
    }
    if (!m_sqrls.empty()) {
        // The name is also how selectLatestAnalysis recognises this screen later. The title shown
        // to the user is separate.
        auto latest = F2QJLatestAnalysisViewController::initWithName(kAllIndustriesName, m_sqrls, userContext());
        latest->setTitle(kAllDashboardsTitle);
        if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()))
            stack->setOrPushDetailViewController(latest, true);
    }
    m_showDefaultDetail = false;
}

// Selects the first row for the all-industries analysis and clears the selection for anything
// else, null included. Before the view has loaded there is no table and nothing to do.
void F2QJSectorListViewController::selectLatestAnalysis(const std::shared_ptr<F2QJLatestAnalysisViewController>& screen) {
    if (!m_tableView) return;
    if (screen && screen->name() == kAllIndustriesName) {
        m_tableView->selectRow(ui::IndexPath::forRow(0, 0), false, ui::TableViewScrollPosition::None);
    } else if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->deselectRow(*selected, true);
    }
}

void F2QJSectorListViewController::selectForCurrentDetailView() {
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
    auto top = stack ? stack->topViewControllerForContext(1) : nullptr;
    // Only the latest analysis itself counts, never the overview screen made from it.
    auto latest = std::dynamic_pointer_cast<F2QJLatestAnalysisViewController>(top);
    // The cast also accepts subclasses, such as F2QJOverviewViewController, so the exact dynamic
    // type is compared. A null result then clears the row selection.
    if (latest && typeid(*latest) != typeid(F2QJLatestAnalysisViewController)) latest.reset();
    selectLatestAnalysis(latest);
}

// Searches depth first: the sector's own industries by code, then each sub-sector in the same way.
// The result is the industry passed in, not the sector's own object, so callers can use it only as
// a yes or no.
std::shared_ptr<F2QJIndustry> F2QJSectorListViewController::sectorMatch(const F2QJSector& sector,
                                                                        const std::shared_ptr<F2QJIndustry>& industry) {
    if (!industry) return nullptr;
    for (const auto& own : sector.industries())
        if (own && own->code() == industry->code()) return industry;
    for (const auto& sub : sector.subSectors())
        if (sub && sectorMatch(*sub, industry)) return industry;
    return nullptr;
}

// Returns the screens in the order they are to be opened: the industry list, then whatever that
// list adds for the link. The first sector containing the industry wins. The result is empty when
// the link has no industry or no loaded sector holds it.
F2QJSectorListViewController::Screens F2QJSectorListViewController::viewControllersForLink(const F2QJLink& link) {
    Screens screens;
    for (const auto& section : m_sections) {
        if (!section) continue;
        for (const auto& sector : section->sectors()) {
            if (!sector || !sectorMatch(*sector, link.industry)) continue;
            // Done before the list is asked for its screens, so that it answers for this sector.
            // It also changes the sector of the shared list if that is already on show.
            m_industryListVC->setSector(sector);
            screens.push_back(m_industryListVC);
            for (const auto& screen : m_industryListVC->viewControllersForLink(link)) screens.push_back(screen);
            return screens;
        }
    }
    return screens;
}

void F2QJSectorListViewController::didGetDashboardHierarchy(const List<F2QJDashboardSection>& sections, const List<F2QJSqrl>& sqrls,
                                                            const Query&) {
    // The app gets this hierarchy as a shared object, and the next screen made by create starts
    // from it.
    auto copy = std::make_shared<Sections>(sections);
    if (const auto context = userContext()) {
        if (auto app = std::dynamic_pointer_cast<F2QJApp>(context->appWithName(kF2AppNameQJ))) app->setDashboardHierarchy(copy);
    }
    m_sections = *copy;
    m_sqrls = sqrls;
    if (m_tableView) m_tableView->reloadData();
    // Must come before showDefaultDetailScreen, which would otherwise see a pending query and
    // postpone itself again.
    m_query.reset();
    m_currentRequest.reset();
    if (m_showDefaultDetail) showDefaultDetailScreen();
    // Comes after reloadData, because reloading a table drops its selection.
    selectForCurrentDetailView();
}

void F2QJSectorListViewController::qjQueryFailed(const Query& query, const platform::Error&) {
    // The alert is shown only when the failed query is the current one and there are no sections
    // to display. With a hierarchy already loaded, the failure stays silent and the old list
    // remains.
    if (query && query == std::static_pointer_cast<F2QJQuery>(m_query) && m_sections.empty()) {
        auto alert = F2AlertView::alertViewWithTitle(kLoadingErrorTitle, kLoadingErrorMessage);
        alert->addButtonWithTitle("OK", nullptr);
        alert->show();
    }
    m_query.reset();
    m_currentRequest.reset();
}

void F2QJSectorListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The request starts in create, so an answer can arrive before this table exists. It is then
    // kept in m_sections, from which the new table reads its rows.
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2QJSectorListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2QJSectorListViewController>()));
    m_tableView->setIndependantHighlightColorEnabled(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    view()->addSubview(m_tableView);
}

// Clears the row left from the last visit as the screen slides in; viewDidAppear then selects
// again if the latest analysis is in the detail column.
void F2QJSectorListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
}

void F2QJSectorListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    selectForCurrentDetailView();
}

void F2QJSectorListViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    selectLatestAnalysis(nullptr);
}

// Maps a table section to a dashboard section, skipping those used by the latest analysis. With an
// offset of 1 and three dashboards, section 1 gives m_sections[0], section 3 gives m_sections[2]
// and section 4 gives null. The lower bound is tested first because the unsigned subtraction would
// wrap around.
std::shared_ptr<F2QJDashboardSection> F2QJSectorListViewController::dashboardSectionAt(std::size_t section) const {
    const auto offset = latestAnalysisSections();
    if (section < offset || section - offset >= m_sections.size()) return nullptr;
    return m_sections[section - offset];
}

std::size_t F2QJSectorListViewController::numberOfSections(ui::TableView&) { return latestAnalysisSections() + m_sections.size(); }

std::size_t F2QJSectorListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    if (section < latestAnalysisSections()) return 1;
    const auto dashboard = dashboardSectionAt(section);
    return dashboard ? dashboard->sectors().size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2QJSectorListViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    auto cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setFrame(ui::Rect{0, 0, 320, 0});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    if (indexPath.section() < latestAnalysisSections()) {
        cell->textLabel()->setText(kLatestAnalysisRowText);
        return cell;
    }
    const auto dashboard = dashboardSectionAt(indexPath.section());
    // A null sector still takes up its row but leaves the cell blank, so row numbers keep matching
    // the sector indexes used in didSelect.
    if (dashboard && indexPath.row() < dashboard->sectors().size() && dashboard->sectors()[indexPath.row()]) {
        cell->textLabel()->setText(dashboard->sectors()[indexPath.row()]->name());
        // Only sector rows get the arrow, as they push another list; the latest analysis row opens
        // in the detail column.
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

// The latest analysis section has no dashboard behind it and so gets no header, and neither does a
// dashboard with an empty name.
std::optional<std::string> F2QJSectorListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    const auto dashboard = dashboardSectionAt(section);
    if (!dashboard || dashboard->name().empty()) return std::nullopt;
    return dashboard->name();
}

void F2QJSectorListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section() < latestAnalysisSections()) {
        showDefaultDetailScreen();
        return;
    }
    const auto dashboard = dashboardSectionAt(indexPath.section());
    if (!dashboard || indexPath.row() >= dashboard->sectors().size()) return;
    // Set before the check below, so a list that is already being presented switches to the new
    // sector without being pushed a second time.
    m_industryListVC->setSector(dashboard->sectors()[indexPath.row()]);
    if (m_industryListVC->isBeingPresented()) {
        KXLOG_DEBUG(KXConsoleCategory::LOG, "Industry List View Controller already being presented");
        return;
    }
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>())) stack->pushViewController(m_industryListVC, 0, true);
}
