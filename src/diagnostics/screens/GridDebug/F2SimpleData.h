#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/tables/G2Grid/G2GridDataSource.h"

// Test data of the developer grid screens: a table of texts, optionally under header rows of
// spanning titles. Every column is 120 points wide, every row 50, every header row 60.
class F2SimpleData : public G2GridDataSource {
public:
    // A header cell: the number of columns it spans and its title.
    using HeaderCell = std::pair<std::uint32_t, std::string>;

    std::vector<std::vector<std::string>> data;
    std::optional<std::vector<std::vector<HeaderCell>>> headers;

    // The seven rows "A1".."G<columns>", four times over.
    static std::vector<std::vector<std::string>> lettersTable(int columns);
    // "A1" over all eight columns; "B1".."B4" over two each; "C1".."C8" over one each.
    static std::vector<std::vector<HeaderCell>> threeHeaderRows();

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
};
