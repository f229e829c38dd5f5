#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"

class G2Grid;
class G2GridCellDataModel;
class G2GridTooltipView;
class G2GridViewIndexPath;

// A range of columns (first column, count).
struct G2GridColumnRange {
    std::uint32_t location = 0;
    std::uint32_t length = 0;
    bool operator==(const G2GridColumnRange&) const = default;
};

// The grid's data owner: counts, sizes and the data of every cell, column-header cell and
// section header. Every member gets the grid first. The last three are optional.
class G2GridDataSource {
public:
    using IndexPath = platform::ui::IndexPath;
    virtual ~G2GridDataSource() = default;

    virtual std::uint32_t numberOfColumnsForGrid(G2Grid& grid) = 0;
    virtual std::uint32_t numberOfSectionsForGrid(G2Grid& grid) = 0;
    // The empty row path asks for the number of top-level rows.
    virtual std::uint32_t numberOfSubRowsForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) = 0;
    virtual double widthForColumn(G2Grid& grid, std::uint32_t column) = 0;
    virtual double heightForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) = 0;
    virtual std::shared_ptr<G2GridCellDataModel> cellDataAtIndexPath(G2Grid& grid, const G2GridViewIndexPath& indexPath) = 0;
    virtual std::uint32_t numberOfHeaderRowsForGrid(G2Grid& grid) = 0;
    virtual std::uint32_t numberOfColumnsInHeaderRow(G2Grid& grid, std::uint32_t headerRow) = 0;
    virtual std::uint32_t numberOfSpannedColumnsForCellIndex(G2Grid& grid, std::uint32_t cellIndex, std::uint32_t headerRow) = 0;
    virtual G2GridColumnRange spannedColumnsRangeForColumn(G2Grid& grid, std::uint32_t column, std::uint32_t headerRow) = 0;
    // The column under a header cell, or kG2GridNotFound.
    virtual std::uint32_t columnForHeaderCellIndex(G2Grid& grid, std::uint32_t cellIndex, std::uint32_t headerRow) = 0;
    virtual double heightForGridHeaderRow(G2Grid& grid, std::uint32_t headerRow) = 0;
    virtual std::shared_ptr<G2GridCellDataModel> dataForHeaderCellAtCellIndex(G2Grid& grid, std::uint32_t cellIndex,
                                                                              std::uint32_t headerRow) = 0;
    virtual double heightForSectionHeaderInSection(G2Grid& grid, std::uint32_t section) = 0;
    virtual std::shared_ptr<G2GridCellDataModel> dataForSectionHeaderCellInSection(G2Grid& grid, std::uint32_t section) = 0;

    virtual std::optional<bool> strongBottomBorderForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) {
        (void)grid;
        (void)row;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<std::uint32_t> maximumNewsHeatBars() { return std::nullopt; }
    // A sized tooltip for a cell's text, or null for none.
    virtual std::shared_ptr<G2GridTooltipView> tooltipViewForText(G2Grid& grid, const std::string& text) {
        (void)grid;
        (void)text;
        return nullptr;
    }
};
