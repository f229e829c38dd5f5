#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridViewInternalStateDelegate.h"

class F2TableGridHeaderCell;

// The column-header strip installed as a grid view's header view: on every reload of the grid
// it asks the grid's data source for header rows, widths and cells and lays the cells out row
// by row; while a grid with a sticky column scrolls it keeps the first cell of each row pinned
// to the left edge, shrinking it from `maxWidth` towards `minWidth`. Cells of the previous layout
// wait in a reuse pool that data sources take from with `dequeHeaderCell`. Made with `create`.
// Main thread only.
class F2TableGridHeaderView : public platform::ui::View, public F2GridViewInternalStateDelegate {
public:
    static std::shared_ptr<F2TableGridHeaderView> create(const platform::ui::Rect& frame = {});
    explicit F2TableGridHeaderView(const platform::ui::Rect& frame = {});

    void didReloadDataInGridView(F2GridView& grid) override;
    void didScrollTo(F2GridView& grid, const platform::ui::Rect& bounds) override;

    // The front cell of the pool, prepared for reuse; it stays in the pool until a reload
    // places it. Null when the pool is empty.
    std::shared_ptr<F2TableGridHeaderCell> dequeHeaderCell();
    // The first placed cell that is selected.
    std::shared_ptr<F2TableGridHeaderCell> selectedCell() const;
    std::shared_ptr<F2TableGridHeaderCell> cellForColumn(std::uint32_t column, std::uint32_t row) const;
    const std::vector<std::shared_ptr<F2TableGridHeaderCell>>& cells() const { return m_cells; }
    const std::vector<std::vector<std::shared_ptr<F2TableGridHeaderCell>>>& headerRows() const { return m_headerRows; }
    std::size_t reusePoolSize() const { return m_reusePool.size(); }

private:
    std::deque<std::shared_ptr<F2TableGridHeaderCell>> m_reusePool;
    std::vector<std::shared_ptr<F2TableGridHeaderCell>> m_cells;
    std::vector<std::vector<std::shared_ptr<F2TableGridHeaderCell>>> m_headerRows;
};
