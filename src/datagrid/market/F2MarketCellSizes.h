#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/ui/Font.h"
#include "src/datagrid/gridview/F2GridTextSizes.h"
#include "src/datagrid/market/F2MarketsRawData.h"

// The size of every cell's text of the rows a market data source shows (one font for the first
// column, one for the others), each rounded up to whole points, and each column's widest and
// tallest: what measuring every cell of a column gives, kept from one set of rows to the next.
//
// A new set of rows is compared with the last one place by place (the texts as read: no cells
// are made), and only the cells whose text
// differs are measured again (through a text size cache per font); a column's widest moves only
// when a changed cell is wider, or when the widest ones changed and the next widest takes over.
// Rows laid out differently (other section or row counts) are measured afresh. Main thread only.
class F2MarketCellSizes {
public:
    using RowLists = F2MarketsRawData::RowLists;

    F2MarketCellSizes(platform::ui::Font firstColumnFont, platform::ui::Font font);

    // Takes `rows` as the rows shown in place of `previous`, those it was given last.
    void update(const RowLists& previous, const RowLists& rows);
    // The same when the cells whose texts differ between `previous` and `rows` (laid out alike)
    // are known: only those are looked at.
    void updateCells(const RowLists& previous, const RowLists& rows, const std::vector<platform::ui::IndexPath>& changed);
    // The widest and tallest cell of the column, rounded up; 0 when no row has the column.
    double widestInColumn(std::size_t column) const;
    double tallestInColumn(std::size_t column) const;
    // Texts laid out so far, in both fonts.
    std::size_t measuredCount() const { return firstColumnSizes_.measuredCount() + sizes_.measuredCount(); }

private:
    struct CellSize {
        float width = 0;
        float height = 0;
    };
    // How many cells of a column have each width, and each height.
    struct ColumnSizes {
        std::map<float, std::uint32_t> widths;
        std::map<float, std::uint32_t> heights;
    };

    bool measured(const RowLists& rows) const;
    void measureAfresh(const RowLists& rows);
    void changeCell(std::size_t column, std::string_view old, std::string_view text, CellSize& kept);
    F2GridTextSizes& textSizes(std::size_t column) { return column == 0 ? firstColumnSizes_ : sizes_; }
    CellSize measure(std::size_t column, std::string_view text);
    void add(std::size_t column, CellSize size);
    void remove(std::size_t column, CellSize size);

    F2GridTextSizes firstColumnSizes_;
    F2GridTextSizes sizes_;
    std::vector<std::vector<std::vector<CellSize>>> cells_;  // [section][row][column] of the rows measured
    std::vector<ColumnSizes> columns_;
};
