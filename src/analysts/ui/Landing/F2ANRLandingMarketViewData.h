#pragma once

#include <memory>

#include "src/analysts/ui/F2ANRMarketViewData.h"

// The analyst list's grid model: the header over the rating column after "RECOMMENDATION" shows
// the information sign (a tap opens the ratings tooltip), and the recommendation column and the one
// before it are drawn as one boxed pair. A grid without "RECOMMENDATION" is shown as it comes.
class F2ANRLandingMarketViewData : public F2ANRMarketViewData {
public:
    static constexpr const char* kInfoImage = "anr_info";
    // F2GridViewCell's border bits.
    static constexpr std::uint32_t kNoBorder = 1, kLeft = 2, kRight = 4, kTop = 8, kBottom = 16;

    static std::shared_ptr<F2ANRLandingMarketViewData> create(std::shared_ptr<F2MarketViewData> internal);
    using F2ANRMarketViewData::F2ANRMarketViewData;

    std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
};
