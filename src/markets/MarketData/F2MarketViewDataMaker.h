#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Value;
}
class F2MarketViewData;

// Builds the grid model of a market view data "viewData" object (row limit, column limit and
// news-heat bars as given). The model measures text, so data libraries never build it
// themselves: the screen side passes `F2MarketViewData::maker()` in.
using F2MarketViewDataMaker = std::function<std::shared_ptr<F2MarketViewData>(
    std::shared_ptr<const platform::Value> viewData, std::uint32_t dataRowLimit, std::uint32_t columnLimit,
    std::int32_t maximumNewsHeatBars)>;
