/*
 * Keeps the rounded-up text size of every cell and, per column, a sorted count of the widths and
 * heights in use, so a column's largest is its last key and needs no scan of the rows. The counts
 * must match the kept cell sizes: a size is added when it is kept and removed before it is
 * replaced. update and updateCells take the rows measured last together with the new ones and
 * measure again only where these differ, falling back to measuring everything when the layouts do
 * not match.
 */
#include "src/datagrid/market/F2MarketCellSizes.h"

#include <cmath>

#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"

F2MarketCellSizes::F2MarketCellSizes(platform::ui::Font firstColumnFont, platform::ui::Font font)
    : firstColumnSizes_(std::move(firstColumnFont)), sizes_(std::move(font)) {}

F2MarketCellSizes::CellSize F2MarketCellSizes::measure(std::size_t column, std::string_view text) {
    // Rounding up to whole points, 41.2 to 42, lets sizes that differ by a fraction share one map
    // key and makes the exact float comparisons in changeCell dependable.
    const auto size = textSizes(column).sizeOf(text);
    return {static_cast<float>(std::ceil(size.width)), static_cast<float>(std::ceil(size.height))};
}

void F2MarketCellSizes::add(std::size_t column, CellSize size) {
    // Rows may have different numbers of cells, so a column's entry is made when its first cell
    // turns up.
    if (column >= columns_.size()) columns_.resize(column + 1);
    ++columns_[column].widths[size.width];
    ++columns_[column].heights[size.height];
}

void F2MarketCellSizes::remove(std::size_t column, CellSize size) {
    const auto drop = [](std::map<float, std::uint32_t>& counts, float value) {
        const auto at = counts.find(value);
        // An entry must go when its count reaches zero, because the largest is read from the last
        // key: with width 40 counted twice and 55 once, losing the 55 has to leave 40 as the
        // widest.
        if (at != counts.end() && --at->second == 0) counts.erase(at);
    };
    drop(columns_[column].widths, size.width);
    drop(columns_[column].heights, size.height);
}

// Compares the layout only, not the texts: the number of lists, of rows in each list and of cells
// in each row. Every row pointer must be non-null.
bool F2MarketCellSizes::measured(const RowLists& rows) const {
    if (rows.size() != cells_.size()) return false;
    for (std::size_t list = 0; list < rows.size(); ++list) {
        if (rows[list].size() != cells_[list].size()) return false;
        for (std::size_t row = 0; row < rows[list].size(); ++row) {
            if (static_cast<std::size_t>(rows[list][row]->dataCellCount()) != cells_[list][row].size()) return false;
        }
    }
    return true;
}

void F2MarketCellSizes::measureAfresh(const RowLists& rows) {
    // The counts go together with the cell sizes they came from; otherwise cells that no longer
    // exist would still hold their columns wide.
    columns_.clear();
    cells_.assign(rows.size(), {});
    for (std::size_t list = 0; list < rows.size(); ++list) {
        auto& listCells = cells_[list];
        listCells.resize(rows[list].size());
        for (std::size_t row = 0; row < rows[list].size(); ++row) {
            const Row& data = *rows[list][row];
            auto& rowCells = listCells[row];
            rowCells.resize(static_cast<std::size_t>(data.dataCellCount()));
            for (std::size_t column = 0; column < rowCells.size(); ++column) {
                rowCells[column] = measure(column, data.cellText(static_cast<int>(column)));
                add(column, rowCells[column]);
            }
        }
    }
}

void F2MarketCellSizes::update(const RowLists& previous, const RowLists& rows) {
    // Only rows laid out as those measured last can be compared place by place.
    bool comparable = previous.size() == rows.size() && measured(previous);
    for (std::size_t list = 0; comparable && list < rows.size(); ++list) {
        comparable = previous[list].size() == rows[list].size();
    }
    if (!comparable) {
        measureAfresh(rows);
        return;
    }
    for (std::size_t list = 0; list < rows.size(); ++list) {
        for (std::size_t row = 0; row < rows[list].size(); ++row) {
            const Row& before = *previous[list][row];
            const Row& after = *rows[list][row];
            auto& rowCells = cells_[list][row];
            const auto count = static_cast<std::size_t>(after.dataCellCount());
            if (static_cast<std::size_t>(before.dataCellCount()) != count) {
                // Another number of cells: the row is measured again whole.
                for (std::size_t column = 0; column < rowCells.size(); ++column) remove(column, rowCells[column]);
                // The old sizes had to leave the counts first, since shrinking the row discards
                // them.
                rowCells.resize(count);
                for (std::size_t column = 0; column < count; ++column) {
                    rowCells[column] = measure(column, after.cellText(static_cast<int>(column)));
                    add(column, rowCells[column]);
                }
                continue;
            }
            for (std::size_t column = 0; column < count; ++column) {
                const auto text = after.cellText(static_cast<int>(column));
                const auto old = before.cellText(static_cast<int>(column));
                if (text != old) changeCell(column, old, text, rowCells[column]);
            }
        }
    }
}

// `changed` holds list, row and column for each cell and must name every cell whose text differs:
// on this path the others are not compared and keep their old size.
void F2MarketCellSizes::updateCells(const RowLists& previous, const RowLists& rows,
                                    const std::vector<platform::ui::IndexPath>& changed) {
    if (!measured(previous) || !measured(rows)) {
        update(previous, rows);
        return;
    }
    // All paths are checked before any is applied, so a fallback to update starts from sizes that
    // still match `previous`.
    for (const auto& path : changed) {
        const std::size_t list = path.indexAt(0), row = path.indexAt(1), column = path.indexAt(2);
        if (path.length() < 3 || list >= rows.size() || row >= rows[list].size() ||
            column >= cells_[list][row].size()) {
            update(previous, rows);  // not a list of cells of these rows: every place compared
            return;
        }
    }
    for (const auto& path : changed) {
        const std::size_t list = path.indexAt(0), row = path.indexAt(1), column = path.indexAt(2);
        const int at = static_cast<int>(column);
        // A path listed twice does no harm, as the second measurement equals the size already
        // kept.
        changeCell(column, previous[list][row]->cellText(at), rows[list][row]->cellText(at), cells_[list][row][column]);
    }
}

void F2MarketCellSizes::changeCell(std::size_t column, std::string_view old, std::string_view text, CellSize& kept) {
    // A figure that moved digit by digit keeps its size: nothing to look up.
    if (textSizes(column).measuresAlike(old, text)) return;
    const CellSize size = measure(column, text);
    if (size.width == kept.width && size.height == kept.height) return;
    // remove needs the old size, so it comes before the assignment. `kept` refers into cells_, so
    // assigning it also records the new size for the next update.
    remove(column, kept);
    kept = size;
    add(column, kept);
}

double F2MarketCellSizes::widestInColumn(std::size_t column) const {
    // A column that has lost all its cells still has an entry with empty maps, and there is no
    // last key to read from those; it counts as 0, like a column never seen.
    if (column >= columns_.size() || columns_[column].widths.empty()) return 0;
    return columns_[column].widths.rbegin()->first;
}

double F2MarketCellSizes::tallestInColumn(std::size_t column) const {
    if (column >= columns_.size() || columns_[column].heights.empty()) return 0;
    return columns_[column].heights.rbegin()->first;
}
