/*
 * Restyles the cells of a wrapped grid on their way to the drawing code: the base class supplies
 * the cell, and a restyled copy goes back to the caller.
 */
#include "src/analysts/ui/F2ANRSummaryViewMarketData.h"

#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ANRSummaryViewMarketData> F2ANRSummaryViewMarketData::create(std::shared_ptr<F2MarketViewData> internal) {
    return std::make_shared<F2ANRSummaryViewMarketData>(std::move(internal));
}

std::shared_ptr<F2GridCellData> F2ANRSummaryViewMarketData::dataForDataCellAtRow(int row, int column) {
    auto base = F2ANRMarketViewData::dataForDataCellAtRow(row, column);
    // A null cell is passed on as it came, since there is nothing to copy.
    if (!base) return base;
    // A copy: the wrapped grid's cells are shared with whoever else reads them.
    auto cell = std::make_shared<F2GridCellData>(*base);
    // Rows count from 0, so 2 is the third row.
    cell->cellBorder = row == 2 ? 16u : 1u;
    if (column == 0) {
        cell->type = F2GridCellDataTypeHeader;
        cell->font = UIFontF2Theme::F2avenirHeavy(13);
    }
    return cell;
}
