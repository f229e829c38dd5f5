#pragma once

#include "src/analysts/ui/F2ANRMarketViewData.h"

// The pad summary's grid: only the third row has a bottom line, and the first column is drawn as
// a white header in Avenir Heavy 13.
class F2ANRSummaryViewMarketData : public F2ANRMarketViewData {
public:
    static std::shared_ptr<F2ANRSummaryViewMarketData> create(std::shared_ptr<F2MarketViewData> internal);
    using F2ANRMarketViewData::F2ANRMarketViewData;

    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
};
