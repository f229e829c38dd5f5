/*
 * Turns a sector into a table of industry and region pairs and opens the screen for the chosen
 * one. setSector builds m_industries, one group per table section, and the data source methods
 * read only from that. If the sector has analyses, one extra section with a single row comes
 * first, so every section number is shifted by latestAnalysisSections() before it is used as a
 * group index. The selected row follows the detail screen: it is worked out anew on appearance and
 * refresh. Row taps and links share one m_moduleGroupVC, which is given its industry before it is
 * shown.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJIndustryListViewController.h"

#include <set>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSector.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/ViewControllers/F2QJLatestAnalysisViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleGroupListViewController.h"
#include "src/industryresearch/ui/ViewControllers/Pair.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

// Use this rather than the constructor: it also creates m_moduleGroupVC, which didSelect and
// viewControllersForLink use without a null check.
std::shared_ptr<F2QJIndustryListViewController> F2QJIndustryListViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QJIndustryListViewController>(userContext);
    screen->m_moduleGroupVC = F2QJModuleGroupListViewController::create(userContext);
    return screen;
}

F2QJIndustryListViewController::F2QJIndustryListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2QJIndustryListViewController::~F2QJIndustryListViewController() {
    // The table may be held elsewhere and outlive this object, so both of its links back are cut.
    // m_tableView is null if the view was never loaded.
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// Rebuilds the groups from scratch, the sector's own industries first and then one group per
// sub-sector. A null sector leaves the list empty and the title as it was. Before viewDidLoad
// there is no table to reload, and the groups simply wait for it.
void F2QJIndustryListViewController::setSector(std::shared_ptr<F2QJSector> sector) {
    m_sector = std::move(sector);
    m_industries.clear();
    if (m_sector) {
        // An empty own list adds no group at all. hasOwnGroup tests the same condition, and
        // titleForHeader relies on the two agreeing, so change them together.
        if (!m_sector->industries().empty()) addIndustries(m_sector->industries());
        for (const auto& sub : m_sector->subSectors())
            if (sub) addIndustries(sub->flattenIndustries());
        setTitle(m_sector->name());
    }
    if (m_tableView) m_tableView->reloadData();
}

void F2QJIndustryListViewController::addIndustries(const std::vector<std::shared_ptr<F2QJIndustry>>& industries) {
    Group group;
    for (const auto& industry : industries) {
        if (!industry || !industry->regions()) continue;
        // One row per region, not per industry: an industry with three regions followed by one
        // with two gives five rows. An industry without a region list gives none.
        for (const auto& region : *industry->regions()) group.push_back(Pair::pairWithFirst(industry, region));
    }
    // Pushed even when empty, so that a sub-sector without rows keeps its section and the later
    // groups do not move up.
    m_industries.push_back(std::move(group));
}

// Returns a count rather than a bool because callers use it as an offset. With analyses, table
// section 2 is m_industries[1]; without them it is m_industries[2].
std::size_t F2QJIndustryListViewController::latestAnalysisSections() const { return m_sector && !m_sector->sqrls().empty() ? 1 : 0; }

bool F2QJIndustryListViewController::hasOwnGroup() const { return m_sector && !m_sector->industries().empty(); }

std::shared_ptr<Pair> F2QJIndustryListViewController::industryAtIndexPath(const ui::IndexPath& indexPath) const {
    const auto offset = latestAnalysisSections();
    // Must come before the subtraction: the values are unsigned, so 0 - 1 would wrap to a huge
    // index. Null stands for the analysis row, and callers take it as such.
    if (indexPath.section() < offset) return nullptr;
    const auto group = indexPath.section() - offset;
    if (group >= m_industries.size() || indexPath.row() >= m_industries[group].size()) return nullptr;
    return m_industries[group][indexPath.row()];
}

void F2QJIndustryListViewController::showDefaultDetailScreen() {
    if (!m_sector || m_sector->sqrls().empty()) return;
    auto latest = F2QJLatestAnalysisViewController::initWithName(m_sector->name(), m_sector->sqrls(), userContext());
    latest->setTitle(m_sector->name() + " - Latest Analysis");
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>())) stack->setOrPushDetailViewController(latest, true);
}

void F2QJIndustryListViewController::selectLatestAnalysis(const std::shared_ptr<F2QJLatestAnalysisViewController>& screen) {
    if (!m_tableView) return;
    // Compares the screen's name with the plain sector name, not with its title, which carries a
    // suffix. Any other screen, or null, clears whatever row is selected.
    if (screen && m_sector && screen->name() == m_sector->name()) {
        m_tableView->selectRow(ui::IndexPath::forRow(0, 0), false, ui::TableViewScrollPosition::None);
    } else if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->deselectRow(*selected, true);
    }
}

void F2QJIndustryListViewController::selectForCurrentDetailView() {
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
    auto latest = std::dynamic_pointer_cast<F2QJLatestAnalysisViewController>(stack ? stack->topViewControllerForContext(1) : nullptr);
    // The cast also accepts derived classes. The exact type check drops those, so a subclass on
    // display clears the selection instead of marking the analysis row.
    if (latest && typeid(*latest) != typeid(F2QJLatestAnalysisViewController)) latest.reset();
    selectLatestAnalysis(latest);
}

void F2QJIndustryListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // Redraws from the existing m_industries and fetches nothing, which is why refreshCompleted
    // can follow at once. The selection is set after the reload so that it applies to the new
    // rows.
    if (m_tableView) m_tableView->reloadData();
    selectForCurrentDetailView();
    refreshCompleted();
}

// Finds the screen for a link but does not push it; the caller gets an empty result if nothing
// matches. A match also changes the industry of the shared m_moduleGroupVC.
F2QJIndustryListViewController::Screens F2QJIndustryListViewController::viewControllersForLink(const F2QJLink& link) {
    if (!link.industry) return {};
    for (const auto& group : m_industries) {
        for (const auto& pair : group) {
            if (!pair->first() || pair->first()->code() != link.industry->code()) continue;
            // The region counts only if the link names one. With rows A/Europe and A/Asia, a link
            // to A alone takes Europe, the first in order, while a link to A and Asia skips to the
            // second.
            if (link.region && (!pair->second() || pair->second()->region() != link.region->region())) continue;
            m_moduleGroupVC->setIndustry(pair->first(), pair->second());
            return {m_moduleGroupVC};
        }
    }
    return {};
}

void F2QJIndustryListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setIndependantHighlightColorEnabled(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2QJIndustryListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2QJIndustryListViewController>()));
    view()->addSubview(m_tableView);
}

void F2QJIndustryListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) {
        // Clears the row that led to the screen now being left. viewDidAppear then marks the
        // analysis row again if its screen is the current detail.
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
}

void F2QJIndustryListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    selectForCurrentDetailView();
}

void F2QJIndustryListViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    selectLatestAnalysis(nullptr);
}

std::size_t F2QJIndustryListViewController::numberOfSections(ui::TableView&) { return latestAnalysisSections() + m_industries.size(); }

std::size_t F2QJIndustryListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    const auto offset = latestAnalysisSections();
    if (section < offset) return 1;
    // A section past the last group reports no rows instead of reading beyond the vector.
    return section - offset < m_industries.size() ? m_industries[section - offset].size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2QJIndustryListViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // A new cell is made on each call, so no text or accessory from another row has to be reset.
    auto cell = F2TableViewCell::create();
    cell->setFrame(ui::Rect{0, 0, tableView.frame().width(), 0});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    if (const auto pair = industryAtIndexPath(indexPath)) {
        const auto industry = pair->first() ? pair->first()->name().value_or("") : std::string();
        const auto region = pair->second() ? pair->second()->name().value_or("") : std::string();
        // The separator is added even if a name is missing: "Banks" without a region name reads
        // "Banks, ".
        cell->textLabel()->setText(industry + ", " + region);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    } else {
        cell->textLabel()->setText(kLatestAnalysisRowText);
    }
    return cell;
}

// The analysis section has no header. With analyses and own industries present, section 3 becomes
// group 2 after the offset and then sub-sector 1 after the decrement. Empty names give no header.
std::optional<std::string> F2QJIndustryListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    const auto offset = latestAnalysisSections();
    if (!m_sector || section < offset) return std::nullopt;
    auto group = section - offset;
    if (hasOwnGroup()) {
        if (group == 0) {
            const auto& own = m_sector->industries();
            // A lone named industry heads its own group; with several, or one without a name, the
            // sector's name is used.
            if (own.size() == 1 && own[0] && own[0]->name() && !own[0]->name()->empty()) return own[0]->name();
            return m_sector->name().empty() ? std::nullopt : std::optional<std::string>(m_sector->name());
        }
        --group;
    }
    const auto& subs = m_sector->subSectors();
    if (group >= subs.size() || !subs[group] || subs[group]->name().empty()) return std::nullopt;
    return subs[group]->name();
}

void F2QJIndustryListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto pair = industryAtIndexPath(indexPath);
    if (!pair) {
        showDefaultDetailScreen();
        return;
    }
    // Set before the push so that the shared screen already has its industry when it is shown.
    // Without a stack the industry still changes, but nothing is pushed.
    m_moduleGroupVC->setIndustry(pair->first(), pair->second());
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>())) stack->pushViewController(m_moduleGroupVC, 0, true);
}
