/*
 * Wraps market data for the coverage grid, turning permanent sorting on at creation and letting
 * group-row cells spill over their neighbours as they are read.
 */
#include "src/analysts/ui/Coverage/F2ANRCoverageMarketViewData.h"

#include "src/datagrid/gridview/F2GridCellData.h"

std::shared_ptr<F2ANRCoverageMarketViewData> F2ANRCoverageMarketViewData::create(std::shared_ptr<F2MarketViewData> internal) {
    auto data = std::make_shared<F2ANRCoverageMarketViewData>(std::move(internal));
    data->setAlwaysSort(true);
    return data;
}

std::shared_ptr<F2GridCellData> F2ANRCoverageMarketViewData::dataForDataCellAtRow(int row, int column) {
    auto cell = F2ANRMarketViewData::dataForDataCellAtRow(row, column);
    if (!cell || !cell->isInTopGroup) return cell;
    // Changes a copy, so the cell object returned by the base class keeps its own width and spill
    // flag.
    auto spilling = std::make_shared<F2GridCellData>(*cell);
    spilling->contentShouldSpill = true;
    spilling->rawSize.width = 0;
    return spilling;
}
