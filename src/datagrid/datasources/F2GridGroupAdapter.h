#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "src/datagrid/gridview/F2GridViewDataSource.h"

class F2GroupDataSource;

// Wraps a grid data source with a grouping source so that groups open and close: rows under a
// closed row have height 0, each cell learns its row's nesting depth, and opening or closing a
// row names the rows whose height may change (for the grid's resizeRowsAtIndices). Every row
// starts closed. Main thread only.
class F2GridGroupAdapter : public F2GridViewDataSource {
public:
    static constexpr const char* kNoParentName = "Tried to get the parent of a row with no parents.";
    static constexpr const char* kParentNotFoundName = "Failed to find parent of row of non zero depth.";

    static std::shared_ptr<F2GridGroupAdapter> create(std::shared_ptr<F2GridViewDataSource> dataSource,
                                                      std::weak_ptr<F2GroupDataSource> groupingSource);
    F2GridGroupAdapter(std::shared_ptr<F2GridViewDataSource> dataSource, std::weak_ptr<F2GroupDataSource> groupingSource);

    bool isRowExpanded(std::size_t row, std::size_t section) const;
    // Records the row open or closed; returns the paths (section, r, 0) of the rows below it.
    std::vector<platform::ui::IndexPath> setExpanded(bool expanded, std::size_t row, std::size_t section);
    // Opens every row of every section (counts asked of the wrapped data source without a grid).
    void expandAllRows(F2GridView& grid);
    void collapseAllRows() { expandedRows_.clear(); }

    std::size_t totalSubrowsForRow(std::size_t row, std::size_t section);
    std::size_t hierarchyDepthForRow(std::size_t row, std::size_t section);
    // Throws KXException (its reason starts with the name above, then " Row:<r> in section:<s>")
    // for a row of depth 0, or when none is found.
    std::size_t parentIndexOfRow(std::size_t row, std::size_t section);
    bool isVisilbeRow(std::size_t row, std::size_t section);

    std::shared_ptr<F2GroupDataSource> groupingSource() const { return groupingSource_.lock(); }
    void setGroupingSource(std::weak_ptr<F2GroupDataSource> source) { groupingSource_ = std::move(source); }

    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;

private:
    std::size_t subRows(std::size_t row, std::size_t section);

    std::shared_ptr<F2GridViewDataSource> dataSource_;
    std::weak_ptr<F2GroupDataSource> groupingSource_;
    std::set<std::pair<std::size_t, std::size_t>> expandedRows_;  // (section, row)
};
