#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/GridDetails.h"

// A grid cache entry: the layout and options the grid was received for, and the grid.
struct CachedGridDetails {
    std::string layoutID;
    std::vector<F2MonSvOption> options;
    std::shared_ptr<const GridDetails> grid;
};
