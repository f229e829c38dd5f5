#pragma once

#include <memory>

#include "src/analysts/ui/F2ANRMarketViewData.h"

// The rating history's grid: its cells carry no security, so a tap on a row opens no quote.
class F2ANRHistoryMarketViewData : public F2ANRMarketViewData {
public:
    static std::shared_ptr<F2ANRHistoryMarketViewData> create(std::shared_ptr<F2MarketViewData> internal);
    using F2ANRMarketViewData::F2ANRMarketViewData;

    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
};
