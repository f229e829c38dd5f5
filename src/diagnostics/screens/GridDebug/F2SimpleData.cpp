/*
 * Serves a flat table of texts to a grid, with optional header rows whose cells span several
 * columns. The owner fills data, and headers if wanted, before the grid starts asking; the queries
 * then read those two members directly. Indexes outside the table or headers give zero counts or a
 * model without text.
 */
#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"

#include "src/foundation/logging/KXLog.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

std::vector<std::vector<std::string>> F2SimpleData::lettersTable(int columns) {
    std::vector<std::vector<std::string>> rows;
    // Four copies of seven letters make 28 rows, so the letters start again every seven: row 7 is
    // "A" again and row 9 is "C".
    for (int copy = 0; copy < 4; ++copy) {
        for (char letter = 'A'; letter <= 'G'; ++letter) {
            auto& row = rows.emplace_back();
            for (int column = 1; column <= columns; ++column) row.push_back(std::string(1, letter) + std::to_string(column));
        }
    }
    return rows;
}

std::vector<std::vector<F2SimpleData::HeaderCell>> F2SimpleData::threeHeaderRows() {
    // The spans in each row add up to eight (8, 4 × 2, 8 × 1), so these headers fit
    // lettersTable(8).
    std::vector<std::vector<HeaderCell>> rows(3);
    rows[0].push_back({8, "A1"});
    for (int i = 1; i <= 4; ++i) rows[1].push_back({2, "B" + std::to_string(i)});
    for (int i = 1; i <= 8; ++i) rows[2].push_back({1, "C" + std::to_string(i)});
    return rows;
}

std::uint32_t F2SimpleData::numberOfColumnsForGrid(G2Grid&) {
    // The first row sets the column count for the whole table. A longer row would have its extra
    // cells left out, and a shorter one shows cells without text.
    return data.empty() ? 0u : static_cast<std::uint32_t>(data.front().size());
}

std::uint32_t F2SimpleData::numberOfSectionsForGrid(G2Grid&) { return 1; }

std::uint32_t F2SimpleData::numberOfSubRowsForRow(G2Grid&, const IndexPath& row, std::uint32_t) {
    // Only the empty path, the root, has rows; no row opens into sub-rows.
    return row.length() == 0 ? static_cast<std::uint32_t>(data.size()) : 0u;
}

double F2SimpleData::widthForColumn(G2Grid&, std::uint32_t) { return 120; }
double F2SimpleData::heightForRow(G2Grid&, const IndexPath&, std::uint32_t) { return 50; }

std::shared_ptr<G2GridCellDataModel> F2SimpleData::cellDataAtIndexPath(G2Grid&, const G2GridViewIndexPath& indexPath) {
    auto model = G2GridCellDataModel::create();
    model->type = 1;
    if (indexPath.rowPathLength() > 0) {
        const std::size_t row = indexPath.rowIndexAtPosition(0);
        // Both bounds are checked, the row first, because data[row] is read to check the column.
        // In the letters table, row 9 and column 1 give "C2".
        if (row < data.size() && indexPath.column() < data[row].size()) model->stringValue = data[row][indexPath.column()];
    }
    // A test screen: each answer is shown on the console, to follow what the grid asks for.
    const std::string line = indexPath.description() + " - " + model->stringValue;
    KXLog::log(true, false, false, LogLevelType::INFO, line.c_str());
    return model;
}

std::uint32_t F2SimpleData::numberOfHeaderRowsForGrid(G2Grid&) {
    // Unset headers mean no header rows, which is how the plain screens use this class.
    return headers ? static_cast<std::uint32_t>(headers->size()) : 0u;
}

std::uint32_t F2SimpleData::numberOfColumnsInHeaderRow(G2Grid&, std::uint32_t headerRow) {
    return headers && headerRow < headers->size() ? static_cast<std::uint32_t>((*headers)[headerRow].size()) : 0u;
}

std::uint32_t F2SimpleData::numberOfSpannedColumnsForCellIndex(G2Grid&, std::uint32_t cellIndex, std::uint32_t headerRow) {
    // The order matters: headers must exist before its size is read, and the row must be valid
    // before its cells are counted. With threeHeaderRows, cell 2 of row 1 is "B3" and spans 2
    // columns.
    if (!headers || headerRow >= headers->size() || cellIndex >= (*headers)[headerRow].size()) return 0;
    return (*headers)[headerRow][cellIndex].first;
}

G2GridColumnRange F2SimpleData::spannedColumnsRangeForColumn(G2Grid&, std::uint32_t, std::uint32_t) { return {0, 0}; }
std::uint32_t F2SimpleData::columnForHeaderCellIndex(G2Grid&, std::uint32_t, std::uint32_t) { return 0; }
double F2SimpleData::heightForGridHeaderRow(G2Grid&, std::uint32_t) { return 60; }

std::shared_ptr<G2GridCellDataModel> F2SimpleData::dataForHeaderCellAtCellIndex(G2Grid&, std::uint32_t cellIndex,
                                                                                std::uint32_t headerRow) {
    // No headers at all gives null, while an index outside existing headers gives a model whose
    // text is left as created.
    if (!headers) return nullptr;
    auto model = G2GridCellDataModel::create();
    if (headerRow < headers->size() && cellIndex < (*headers)[headerRow].size()) {
        model->stringValue = (*headers)[headerRow][cellIndex].second;
    }
    return model;
}

// Section headers are not used: their height is zero and their data null.
double F2SimpleData::heightForSectionHeaderInSection(G2Grid&, std::uint32_t) { return 0; }
std::shared_ptr<G2GridCellDataModel> F2SimpleData::dataForSectionHeaderCellInSection(G2Grid&, std::uint32_t) { return nullptr; }
