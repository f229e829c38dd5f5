#pragma once

#include <memory>

#include "src/analysts/ui/F2ANRMarketViewData.h"

// An analyst's coverage grid: always sorted in bands, and a group row's title runs over the next
// cells without widening its column.
class F2ANRCoverageMarketViewData : public F2ANRMarketViewData {
public:
    static std::shared_ptr<F2ANRCoverageMarketViewData> create(std::shared_ptr<F2MarketViewData> internal);
    using F2ANRMarketViewData::F2ANRMarketViewData;

    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
};
