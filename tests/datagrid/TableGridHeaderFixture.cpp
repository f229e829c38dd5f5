/*
 * Answers a grid's questions about body and header cells from plain vectors that a test fills in,
 * with header cells reused from the header view's pool where possible.
 */
#include "tests/datagrid/TableGridHeaderFixture.h"

#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"

std::shared_ptr<F2GridViewCell> TableGridHeaderFixture::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                   std::size_t) {
    auto cell = F2GridViewCell::createOrDequeueFromGridView(grid);
    // The text names the position, so row 2 of column 1 reads "r2c1".
    cell->setText("r" + std::to_string(row) + "c" + std::to_string(column));
    return cell;
}

std::optional<std::size_t> TableGridHeaderFixture::numberOfHeaderRows() {
    // Having no header rows is a different answer from having zero of them, which an empty vector
    // gives.
    if (!headerHeights) return std::nullopt;
    return headerHeights->size();
}

std::optional<std::size_t> TableGridHeaderFixture::numberOfHeaderColumnsInRow(std::size_t row) {
    // A row with no widths listed has no columns, while the height and width lookups below throw
    // for an index out of range.
    return row < headerWidths.size() ? headerWidths[row].size() : 0;
}

std::optional<double> TableGridHeaderFixture::heightForHeaderRow(F2GridView&, std::size_t row) { return headerHeights->at(row); }

std::optional<double> TableGridHeaderFixture::widthForHeaderColumn(F2GridView&, std::size_t column, std::size_t row) {
    return headerWidths.at(row).at(column);
}

std::shared_ptr<F2TableGridHeaderCell> TableGridHeaderFixture::cellForHeaderColumn(F2GridView& grid, std::size_t column,
                                                                                 std::size_t row) {
    std::shared_ptr<F2TableGridHeaderCell> cell;
    // A header view of another type, or an empty pool, leaves the cell null, and a new one is then
    // made and recorded.
    if (auto header = std::dynamic_pointer_cast<F2TableGridHeaderView>(grid.gridHeaderView())) cell = header->dequeHeaderCell();
    if (!cell) {
        cell = F2TableGridHeaderCell::create();
        made.push_back(cell);
    }
    // Set on both paths, as a reused cell would otherwise keep its former title.
    cell->textLabel()->setText("h" + std::to_string(row) + "." + std::to_string(column));
    return cell;
}
