/*
 * Passes on the base class's cells, but hands out those with a parse key without it.
 */
#include "src/analysts/ui/History/F2ANRHistoryMarketViewData.h"

#include "src/datagrid/gridview/F2GridCellData.h"

std::shared_ptr<F2ANRHistoryMarketViewData> F2ANRHistoryMarketViewData::create(std::shared_ptr<F2MarketViewData> internal) {
    return std::make_shared<F2ANRHistoryMarketViewData>(std::move(internal));
}

std::shared_ptr<F2GridCellData> F2ANRHistoryMarketViewData::dataForDataCellAtRow(int row, int column) {
    auto cell = F2ANRMarketViewData::dataForDataCellAtRow(row, column);
    if (!cell || !cell->parseKey) return cell;
    // The key is cleared in a copy, so the cell object the base class returned keeps its own.
    auto cleared = std::make_shared<F2GridCellData>(*cell);
    cleared->parseKey.reset();
    return cleared;
}
