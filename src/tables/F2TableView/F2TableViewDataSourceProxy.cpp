/*
 * Stands between a table and its real data source, passing calls through while telling themed
 * cells where they sit in their section. Table and data source are both taken as weak references,
 * so each call looks them up again and falls back to an empty or neutral answer when the data
 * source is gone. Positions are given out when a cell is fetched and again when a row moves, but
 * only for the table this object was made for. Section header titles are held back.
 */
#include "src/tables/F2TableView/F2TableViewDataSourceProxy.h"

#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using platform::ui::IndexPath;
using platform::ui::TableViewOperation;

std::shared_ptr<F2TableViewDataSourceProxy> F2TableViewDataSourceProxy::create(
    const std::shared_ptr<F2TableView>& tableView, const std::shared_ptr<platform::ui::TableViewDataSource>& dataSource) {
    return std::make_shared<F2TableViewDataSourceProxy>(tableView, dataSource);
}

F2TableViewDataSourceProxy::F2TableViewDataSourceProxy(std::weak_ptr<F2TableView> tableView,
                                                       std::weak_ptr<platform::ui::TableViewDataSource> dataSource)
    : tableView_(std::move(tableView)), dataSource_(std::move(dataSource)) {}

// Refuses header titles whatever the data source says, in step with titleForHeader, which returns
// nothing.
bool F2TableViewDataSourceProxy::responds(TableViewOperation op) const {
    if (op == TableViewOperation::TitleForHeader) return false;
    auto ds = dataSource();
    return ds && ds->responds(op);
}

// Gives 0 for the only row, 1 for the first, 2 for a middle one and 3 for the last. A section of
// three rows gets 1, 2, 3; a section of one gets 0.
int F2TableViewDataSourceProxy::positionForIndexPath(const IndexPath& indexPath) const {
    auto table = tableView_.lock();
    std::size_t n = table ? table->numberOfRows(indexPath.section()) : 0;
    std::size_t r = indexPath.row();
    if (r == 0) return n == 1 ? 0 : 1;
    return r + 1 == n ? 3 : 2;
}

void F2TableViewDataSourceProxy::updateRowAtIndex(TableView& tableView, const IndexPath& indexPath, int position) {
    // The cast gives null for no cell or for a cell of another class, and both are passed over.
    if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->setSectionPosition(position);
}

std::size_t F2TableViewDataSourceProxy::numberOfSections(TableView& tableView) {
    auto ds = dataSource();
    return ds ? ds->numberOfSections(tableView) : 0;
}

std::size_t F2TableViewDataSourceProxy::numberOfRows(TableView& tableView, std::size_t section) {
    auto ds = dataSource();
    return ds ? ds->numberOfRows(tableView, section) : 0;
}

std::shared_ptr<platform::ui::TableViewCell> F2TableViewDataSourceProxy::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto ds = dataSource();
    auto cell = ds ? ds->cellForRow(tableView, indexPath) : nullptr;
    // A missing data source or a null cell still yields a cell, so the table is not handed null
    // from here.
    if (!cell) return F2TableViewCell::defaultCell();
    auto themed = std::dynamic_pointer_cast<F2TableViewCell>(cell);
    auto table = tableView_.lock();
    // The position is counted from the stored table, so it is given only when that is the table
    // asking.
    if (themed && table && table.get() == &tableView) themed->willAddToTableView(*table, indexPath, positionForIndexPath(indexPath));
    return cell;
}

std::optional<std::string> F2TableViewDataSourceProxy::titleForHeader(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return std::nullopt;
}

std::optional<std::string> F2TableViewDataSourceProxy::titleForFooter(TableView& tableView, std::size_t section) {
    auto ds = dataSource();
    return ds ? ds->titleForFooter(tableView, section) : std::nullopt;
}

bool F2TableViewDataSourceProxy::canEdit(TableView& tableView, const IndexPath& indexPath) {
    auto ds = dataSource();
    return ds ? ds->canEdit(tableView, indexPath) : false;
}

void F2TableViewDataSourceProxy::commitEditingStyle(TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                                                    const IndexPath& indexPath) {
    if (auto ds = dataSource()) ds->commitEditingStyle(tableView, style, indexPath);
}

bool F2TableViewDataSourceProxy::canMove(TableView& tableView, const IndexPath& indexPath) {
    auto ds = dataSource();
    return ds ? ds->canMove(tableView, indexPath) : false;
}

void F2TableViewDataSourceProxy::moveRow(TableView& tableView, const IndexPath& from, const IndexPath& to) {
    auto table = tableView_.lock();
    if (table && table.get() == &tableView) {
        // Both positions are read before either cell is updated and before the data source moves
        // the row, so they describe the old order.
        int fromPosition = positionForIndexPath(from);
        int toPosition = positionForIndexPath(to);
        updateRowAtIndex(tableView, from, toPosition);
        updateRowAtIndex(tableView, to, fromPosition);
    }
    if (auto ds = dataSource()) ds->moveRow(tableView, from, to);
}

std::vector<std::string> F2TableViewDataSourceProxy::sectionIndexTitles(TableView& tableView) {
    auto ds = dataSource();
    return ds ? ds->sectionIndexTitles(tableView) : std::vector<std::string>{};
}

std::size_t F2TableViewDataSourceProxy::sectionForSectionIndexTitle(TableView& tableView, const std::string& title, std::size_t index) {
    auto ds = dataSource();
    // Without a data source, titles map to sections one to one by index.
    return ds ? ds->sectionForSectionIndexTitle(tableView, title, index) : index;
}
