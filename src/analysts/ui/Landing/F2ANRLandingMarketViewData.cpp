/*
 * Restyles cells on demand: each override asks the base class for the cell, locates the
 * recommendation column and returns either that cell or an altered copy. A missing cell or a
 * negative column index passes straight through. Nothing is stored here, so the styling follows
 * the index the base reports at each call.
 */
#include "src/analysts/ui/Landing/F2ANRLandingMarketViewData.h"

#include "src/datagrid/gridview/F2GridCellData.h"

std::shared_ptr<F2ANRLandingMarketViewData> F2ANRLandingMarketViewData::create(std::shared_ptr<F2MarketViewData> internal) {
    return std::make_shared<F2ANRLandingMarketViewData>(std::move(internal));
}

std::shared_ptr<F2GridCellData> F2ANRLandingMarketViewData::dataForHeaderCellAtRow(int row, int column) {
    auto cell = F2ANRMarketViewData::dataForHeaderCellAtRow(row, column);
    const int R = recommendationsColumnIndex();
    if (!cell || R < 0 || dataColumns() == 0) return cell;
    if (column != R + 1 && column != R && column != R - 1) return cell;
    // A copy: the wrapped grid's cell stays as the server sent it.
    auto changed = std::make_shared<F2GridCellData>(*cell);
    if (column == R + 1) {
        changed->stringValue = kInfoImage;
        changed->type = F2GridCellDataTypeHeaderImage;
    } else {
        // With R = 2, headers 1 and 2 lose their border and header 3 becomes the icon.
        changed->cellBorder = kNoBorder;
    }
    return changed;
}

std::shared_ptr<F2GridCellData> F2ANRLandingMarketViewData::dataForDataCellAtRow(int row, int column) {
    auto cell = F2ANRMarketViewData::dataForDataCellAtRow(row, column);
    const int R = recommendationsColumnIndex();
    if (!cell || R < 0 || (column != R - 1 && column != R)) return cell;
    auto changed = std::make_shared<F2GridCellData>(*cell);
    // With R = 2 in a five-column grid, row 0 gets 16 | 8 = 24 and later rows 16; a side bit joins
    // in only where the pair touches the grid's first or last column.
    std::uint32_t border = kBottom;
    if (row == 0) border |= kTop;
    if (column == 0) border |= kLeft;
    else if (column == dataColumns() - 1) border |= kRight;
    changed->cellBorder = border;
    return changed;
}
