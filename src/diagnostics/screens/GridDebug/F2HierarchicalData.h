#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/tables/G2Grid/G2GridDataSource.h"

// Test data of the developer grid screens: rows of eight texts that open into sub-rows. Columns
// are 120 points wide, rows 100; no header rows.
class F2HierarchicalData : public G2GridDataSource {
public:
    struct Row {
        std::vector<std::string> columns;
        std::vector<Row> children;
    };

    // "0".."7" (sub-rows "00".."07" and "10".."17", the latter with "100".."107"), "8".."15"
    // (sub-rows "B11".."B18", "B21".."B28") and "C1".."C8" (sub-rows "C11".."C18", "C21".."C28").
    F2HierarchicalData();

    std::vector<Row> data;

    std::uint32_t numberOfColumnsForGrid(G2Grid& grid) override;
    std::uint32_t numberOfSectionsForGrid(G2Grid& grid) override;
    std::uint32_t numberOfSubRowsForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) override;
    double widthForColumn(G2Grid& grid, std::uint32_t column) override;
    double heightForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) override;
    std::shared_ptr<G2GridCellDataModel> cellDataAtIndexPath(G2Grid& grid, const G2GridViewIndexPath& indexPath) override;
    std::uint32_t numberOfHeaderRowsForGrid(G2Grid& grid) override;
    std::uint32_t numberOfColumnsInHeaderRow(G2Grid& grid, std::uint32_t headerRow) override;
    std::uint32_t numberOfSpannedColumnsForCellIndex(G2Grid& grid, std::uint32_t cellIndex, std::uint32_t headerRow) override;
    G2GridColumnRange spannedColumnsRangeForColumn(G2Grid& grid, std::uint32_t column, std::uint32_t headerRow) override;
    std::uint32_t columnForHeaderCellIndex(G2Grid& grid, std::uint32_t cellIndex, std::uint32_t headerRow) override;
    double heightForGridHeaderRow(G2Grid& grid, std::uint32_t headerRow) override;
    std::shared_ptr<G2GridCellDataModel> dataForHeaderCellAtCellIndex(G2Grid& grid, std::uint32_t cellIndex,
                                                                      std::uint32_t headerRow) override;
    double heightForSectionHeaderInSection(G2Grid& grid, std::uint32_t section) override;
    std::shared_ptr<G2GridCellDataModel> dataForSectionHeaderCellInSection(G2Grid& grid, std::uint32_t section) override;

private:
    // The row the path leads to; null for the empty path or a path off the tree.
    const Row* rowAt(const IndexPath& path) const;
};
