/*
 * Shows the names of a given list of service classes, one per row. The codes come from the caller
 * and the names from a lookup the data service makes when the screen is created. Until the answer
 * arrives the table has a single loading row; didFindAvailableServiceClasses stores the map and
 * reloads. View loading and the answer may come in either order, because the map is kept until a
 * table exists to show it.
 */
#include "src/flights/ui/ViewControllers/F2DuzServiceClassViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/flights/API/F2DuzDataService.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"

using namespace platform::ui;

// The request is made here rather than in the constructor, because the service needs a weak
// reference to the screen and there is none until make_shared has returned.
std::shared_ptr<F2DuzServiceClassViewController> F2DuzServiceClassViewController::create(std::vector<std::string> classes,
                                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2DuzServiceClassViewController>(std::move(classes), userContext);
    screen->m_dataService = F2DuzDataService::initWithDelegate(std::weak_ptr<F2DuzDataServiceDelegate>(screen),
                                                               userContext ? userContext->transport() : nullptr);
    screen->m_dataService->findAvailableServiceClassesForVersion(0);
    return screen;
}

F2DuzServiceClassViewController::F2DuzServiceClassViewController(std::vector<std::string> classes,
                                                                 const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_classes(std::move(classes)) {
    setTitle("Service Classes");
}

F2DuzServiceClassViewController::~F2DuzServiceClassViewController() {
    // The table may be held elsewhere and outlive the screen, so it is detached; it is null if the
    // view never loaded.
    if (m_table) {
        m_table->setDataSource({});
        m_table->setDelegate({});
    }
}

void F2DuzServiceClassViewController::loadView() { loadFromLayout(kLayoutName, F2DuzUI::layoutBundle()); }

void F2DuzServiceClassViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<F2DuzServiceClassViewController>(shared_from_this());
    const auto host = outlet("tableContainer") ? outlet("tableContainer") : view();
    m_table = F2TableView::create(host->bounds(), TableViewStyle::Plain);
    m_table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_table->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_table->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    host->addSubview(m_table);
}

void F2DuzServiceClassViewController::didFindAvailableServiceClasses(const std::map<std::string, std::string>& classes, std::uint32_t,
                                                                     std::uint32_t) {
    // Even an empty map counts as an answer and ends the loading state.
    m_classNameMap = classes;
    // If the answer comes before the view, there is no table yet, and its first load reads the
    // stored map.
    if (m_table) m_table->reloadData();
}

// One row for the loading cell, then one per class: three codes give three rows, whether or not
// they have names.
std::size_t F2DuzServiceClassViewController::numberOfRows(TableView&, std::size_t) { return m_classNameMap ? m_classes.size() : 1; }

std::shared_ptr<TableViewCell> F2DuzServiceClassViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    if (!m_classNameMap) {
        // cellForRow returns here before the map is dereferenced below, which needs it to be set.
        auto loading = F2LoadingCell::loadingCell();
        loading->setMode(F2LoadingCell::kModeLoading);
        return loading;
    }
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("service class cell"));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "service class cell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Stays empty for a code missing from the map. The text is set regardless, so a reused cell
    // does not keep its previous name.
    std::string name;
    if (indexPath.row() < m_classes.size()) {
        const auto found = m_classNameMap->find(m_classes[indexPath.row()]);
        if (found != m_classNameMap->end()) name = found->second;
    }
    cell->textLabel()->setText(name);
    return cell;
}
