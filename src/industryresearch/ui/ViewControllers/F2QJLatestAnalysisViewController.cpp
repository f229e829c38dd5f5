/*
 * Builds a table screen from an overview and keeps the master column's lists in step with it.
 * loadView makes the table, then the data source, which supplies header titles, row heights and
 * segues; the screen itself acts as the table's delegate and turns taps into segues. On appearing
 * it hands itself to the screen on top of context 0, and on disappearing it hands null to that
 * context's root.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJLatestAnalysisViewController.h"

#include "platform/app/Device.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSource.h"
#include "src/industryresearch/ui/ViewControllers/F2QJIndustryListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJSectorListViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;

namespace {

// The master column's list screens follow the detail column's latest analysis.
void tellLatestAnalysis(const std::shared_ptr<ui::ViewController>& screen, const std::shared_ptr<F2QJLatestAnalysisViewController>& latest) {
    // A null screen, or one that is neither kind of list, fails both casts and nothing is told. A
    // null `latest` is passed on as it is; viewDidDisappear uses that to say this screen has gone.
    if (auto sectors = std::dynamic_pointer_cast<F2QJSectorListViewController>(screen)) sectors->selectLatestAnalysis(latest);
    else if (auto industries = std::dynamic_pointer_cast<F2QJIndustryListViewController>(screen)) industries->selectLatestAnalysis(latest);
}

}  // namespace

// Null query strings are skipped. With none left the overview is empty, but the screen is still
// made.
std::shared_ptr<F2QJLatestAnalysisViewController> F2QJLatestAnalysisViewController::initWithName(
    const std::string& name, const std::vector<std::shared_ptr<F2QJSqrl>>& sqrls, const std::shared_ptr<F2UserContext>& userContext) {
    auto overview = F2QJOverview::initWithTitle(kOverviewTitle);
    for (const auto& sqrl : sqrls)
        if (sqrl) overview->addSqrl(sqrl);
    // The overview pointer as second argument selects the other overload, so this does not call
    // itself.
    return initWithName(name, std::move(overview), userContext);
}

std::shared_ptr<F2QJLatestAnalysisViewController> F2QJLatestAnalysisViewController::initWithName(
    const std::string& name, std::shared_ptr<F2QJOverview> overview, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2QJLatestAnalysisViewController>(userContext, name, std::move(overview));
}

// The table and data source stay null until loadView, which is why the other methods test them
// before use.
F2QJLatestAnalysisViewController::F2QJLatestAnalysisViewController(const std::shared_ptr<F2UserContext>& userContext, std::string name,
                                                                   std::shared_ptr<F2QJOverview> overview)
    : F2ViewController(userContext), m_name(std::move(name)), m_overview(std::move(overview)) {}

// The table is shared through tableView() and can outlive the screen, so its links are cut here. A
// screen whose view never loaded has no table to clear.
F2QJLatestAnalysisViewController::~F2QJLatestAnalysisViewController() {
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

void F2QJLatestAnalysisViewController::loadView() {
    F2ViewController::loadView();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2QJLatestAnalysisViewController>()));
    m_tableView->setIndependantHighlightColorEnabled(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    m_tableView->setSeparatorColor(ui::Color::white(0.05));
    m_tableView->cellBackgroundColor = UIColorF2Theme::F2gray1();
    m_tableView->cellEtchedColor = ui::Color::white(0.12);
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_tableView->setBackgroundColor(UIColorF2Theme::F2gray1());
    view()->addSubview(m_tableView);
    // Last, because the data source is handed m_tableView and is then attached to it; called any
    // earlier than the table's creation, it would get null.
    createDataSource();
}

// Works before the table exists too, but then only stores the pointer; loadView later calls
// createDataSource, which sets the source again.
void F2QJLatestAnalysisViewController::setDataSource(std::shared_ptr<F2QJOverviewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    if (m_tableView) m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(m_dataSource));
}

// Virtual, so a subclass can install a different data source through setDataSource while loadView
// keeps its order of steps.
void F2QJLatestAnalysisViewController::createDataSource() {
    setDataSource(F2QJOverviewDataSource::initWithOverview(m_overview, nullptr, nullptr, m_tableView, userContext()));
}

void F2QJLatestAnalysisViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (m_dataSource) m_dataSource->reloadData(byUser);
    // Reached as soon as reloadData returns, and also without a data source, so a refresh asked
    // for before the view loads still ends.
    refreshCompleted();
}

void F2QJLatestAnalysisViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
    }
    // Outside an app stack there is no master column to tell, and the step is skipped.
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()))
        tellLatestAnalysis(stack->topViewControllerForContext(0), sharedAs<F2QJLatestAnalysisViewController>());
}

void F2QJLatestAnalysisViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()))
        tellLatestAnalysis(stack->rootViewControllerForContext(0), nullptr);
}

std::optional<double> F2QJLatestAnalysisViewController::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return m_dataSource ? m_dataSource->heightForRowAtIndexPath(tableView, indexPath) : std::nullopt;
}

// A section without a title gets no header view. The section number is stored in the header so
// that a tap on its button can be traced back to the section.
std::shared_ptr<ui::View> F2QJLatestAnalysisViewController::viewForHeader(ui::TableView& tableView, std::size_t section) {
    const auto title = m_dataSource ? m_dataSource->titleForHeader(tableView, section) : std::nullopt;
    if (!title) return nullptr;
    auto header = F2SeeMoreTableSectionHeader::headerWithTitle(
        *title, std::static_pointer_cast<F2SeeMoreTableSectionHeaderDelegate>(sharedAs<F2QJLatestAnalysisViewController>()),
        static_cast<std::int32_t>(section));
    // m_dataSource needs no test here: a title can only have come from it.
    header->setShowSeeMoreButton(m_dataSource->typeOfSection(section) == 0);
    return header;
}

// Must use the same title test as viewForHeader, so that space is kept exactly where a header is
// made. A title that is present but empty still counts as one.
std::optional<double> F2QJLatestAnalysisViewController::heightForHeader(ui::TableView& tableView, std::size_t section) {
    const auto title = m_dataSource ? m_dataSource->titleForHeader(tableView, section) : std::nullopt;
    return title ? static_cast<double>(F2SeeMoreTableSectionHeader::height()) : 0.0;
}

void F2QJLatestAnalysisViewController::performSectionSegue(const std::shared_ptr<F2Segue>& segue) {
    // Rows and sections may have no segue; the tap then does nothing, and callers need not check.
    if (!segue) return;
    F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), segue, true);
}

void F2QJLatestAnalysisViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (m_dataSource) performSectionSegue(m_dataSource->segueForRowAtIndexPath(indexPath));
    // Runs whether or not a segue was performed, so the row never stays highlighted after a tap.
    tableView.deselectRow(indexPath, false);
}

void F2QJLatestAnalysisViewController::didTapHeaderForSection(F2TableView&, std::size_t section) {
    if (m_dataSource) performSectionSegue(m_dataSource->segueForSection(section));
}

// Treated as a tap on the header itself: a header made for section 2 returns index 2 and performs
// segueForSection(2).
void F2QJLatestAnalysisViewController::didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) {
    if (m_tableView) didTapHeaderForSection(*m_tableView, static_cast<std::size_t>(header.sectionIndex()));
}
