#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2MarketViewData;

// One grid's details as a grid reply carries them; the view data is built screen-side.
struct GridDetails {
    std::string subscriptionID;
    std::string gridID;
    std::int32_t autoRefreshTime = 0;
    std::shared_ptr<F2MarketViewData> viewData;
};
