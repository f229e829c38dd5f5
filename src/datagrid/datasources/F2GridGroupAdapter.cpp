/*
 * Lays opening and closing groups over another data source without renumbering its rows: a hidden
 * row keeps its index and only its height drops to 0. Nesting is derived from one number per row,
 * the sub-row count the grouping source gives; depth comes from those counts, the parent from
 * depths, and visibility from parents and the expanded set. That set is the only grouping state
 * kept here, so the rest follows the grouping source at each call. Counts, widths and section
 * headers pass straight through.
 */
#include "src/datagrid/datasources/F2GridGroupAdapter.h"

#include <string>

#include "src/datagrid/datasources/F2GroupDataSource.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/foundation/kxcpplib/KXException.h"

std::shared_ptr<F2GridGroupAdapter> F2GridGroupAdapter::create(std::shared_ptr<F2GridViewDataSource> dataSource,
                                                               std::weak_ptr<F2GroupDataSource> groupingSource) {
    return std::make_shared<F2GridGroupAdapter>(std::move(dataSource), std::move(groupingSource));
}

F2GridGroupAdapter::F2GridGroupAdapter(std::shared_ptr<F2GridViewDataSource> dataSource,
                                       std::weak_ptr<F2GroupDataSource> groupingSource)
    : dataSource_(std::move(dataSource)), groupingSource_(std::move(groupingSource)) {}

std::size_t F2GridGroupAdapter::subRows(std::size_t row, std::size_t section) {
    // The grouping source is held weakly. Once it is gone every row counts 0 sub-rows, so all rows
    // have depth 0 and are visible.
    auto source = groupingSource();
    return source ? source->numberOfSubRowsForRow(row, section) : 0;
}

bool F2GridGroupAdapter::isRowExpanded(std::size_t row, std::size_t section) const {
    return expandedRows_.count({section, row}) != 0;
}

std::vector<platform::ui::IndexPath> F2GridGroupAdapter::setExpanded(bool expanded, std::size_t row, std::size_t section) {
    if (expanded) expandedRows_.insert({section, row});
    else expandedRows_.erase({section, row});
    std::vector<platform::ui::IndexPath> paths;
    const std::size_t total = totalSubrowsForRow(row, section);
    // The paths cover the rows below whether the row was opened or closed, as both can change
    // their heights. Row 3 with a total of 2 gives rows 4 and 5; a row without sub-rows gives an
    // empty list.
    for (std::size_t r = row + 1; r <= row + total; ++r) paths.push_back(platform::ui::IndexPath{section, r, 0});
    return paths;
}

void F2GridGroupAdapter::expandAllRows(F2GridView& grid) {
    const std::size_t sections = dataSource_->numberOfSectionsInGridView(grid);
    for (std::size_t section = 0; section < sections; ++section) {
        const std::size_t rows = dataSource_->numberOfRowsForGridView(grid, section);
        // Rows without sub-rows are recorded too, which changes no height. The set holds row
        // numbers, so rows added later start closed.
        for (std::size_t row = 0; row < rows; ++row) expandedRows_.insert({section, row});
    }
}

std::size_t F2GridGroupAdapter::totalSubrowsForRow(std::size_t row, std::size_t section) {
    const std::size_t direct = subRows(row, section);
    std::size_t total = direct;
    // Adds the totals of the rows just below to the direct count. If row 0 has 1 sub-row and row 1
    // has 1, row 0 gets 1 + 1 = 2.
    for (std::size_t k = row + 1; k <= row + direct; ++k) total += totalSubrowsForRow(k, section);
    return total;
}

std::size_t F2GridGroupAdapter::hierarchyDepthForRow(std::size_t row, std::size_t section) {
    // Looks upwards for the nearest row whose sub-rows reach this one, then adds 1 to that row's
    // depth. With 1 sub-row each for rows 0 and 1, row 2 is reached by row 1 (1 + 1 >= 2), which
    // row 0 reaches, so its depth is 2. The test-then-decrement form lets the unsigned index stop
    // after 0.
    for (std::size_t n = row; n-- > 0;) {
        if (n + subRows(n, section) >= row) return hierarchyDepthForRow(n, section) + 1;
    }
    return 0;
}

std::size_t F2GridGroupAdapter::parentIndexOfRow(std::size_t row, std::size_t section) {
    const std::size_t depth = hierarchyDepthForRow(row, section);
    const std::string where = " Row:" + std::to_string(row) + " in section:" + std::to_string(section);
    if (depth == 0) throw KXException(std::string(kNoParentName) + where);
    for (std::size_t n = row + 1; n-- > 0;) {
        // The nearest row above with a smaller depth is the parent. For depths 0, 1, 1, row 2
        // passes over its sibling row 1 and returns 0.
        if (hierarchyDepthForRow(n, section) < depth) return n;
    }
    throw KXException(std::string(kParentNotFoundName) + where);
}

bool F2GridGroupAdapter::isVisilbeRow(std::size_t row, std::size_t section) {
    if (hierarchyDepthForRow(row, section) == 0) return true;
    const std::size_t parent = parentIndexOfRow(row, section);
    // Every ancestor must be open, not just the parent. An open row under a closed one stays
    // recorded as open, and its sub-rows show again once the ancestor opens. The recursion ends
    // because each parent has a smaller depth.
    return isRowExpanded(parent, section) && isVisilbeRow(parent, section);
}

std::size_t F2GridGroupAdapter::numberOfSectionsInGridView(F2GridView& grid) {
    return dataSource_->numberOfSectionsInGridView(grid);
}

std::size_t F2GridGroupAdapter::numberOfRowsForGridView(F2GridView& grid, std::size_t section) {
    return dataSource_->numberOfRowsForGridView(grid, section);
}

std::size_t F2GridGroupAdapter::numberOfColumnsForGridView(F2GridView& grid, std::size_t section) {
    return dataSource_->numberOfColumnsForGridView(grid, section);
}

double F2GridGroupAdapter::widthForColumn(F2GridView& grid, std::size_t column) {
    return dataSource_->widthForColumn(grid, column);
}

double F2GridGroupAdapter::heightForSectionHeader(F2GridView& grid, std::size_t section) {
    return dataSource_->heightForSectionHeader(grid, section);
}

std::shared_ptr<platform::ui::View> F2GridGroupAdapter::headerViewForSection(F2GridView& grid, std::size_t section) {
    return dataSource_->headerViewForSection(grid, section);
}

void F2GridGroupAdapter::updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) {
    dataSource_->updateCell(grid, cell, path);
}

std::shared_ptr<F2GridViewCell> F2GridGroupAdapter::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                               std::size_t section) {
    auto cell = dataSource_->cellForRow(grid, row, column, section);
    // Set on each fetch, since the wrapped source may hand back a reused cell with another row's
    // depth. A null cell is passed on as it is.
    if (cell) cell->setHierarchyDepth(static_cast<unsigned>(hierarchyDepthForRow(row, section)));
    return cell;
}

double F2GridGroupAdapter::heightForRow(F2GridView& grid, std::size_t row, std::size_t section) {
    return isVisilbeRow(row, section) ? dataSource_->heightForRow(grid, row, section) : 0;
}
