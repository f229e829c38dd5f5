/*
 * Builds an industry and region pair by moving both in, with no null check.
 */
#include "src/industryresearch/ui/ViewControllers/Pair.h"

std::shared_ptr<Pair> Pair::pairWithFirst(std::shared_ptr<F2QJIndustry> first, std::shared_ptr<F2QJRegion> second) {
    auto pair = std::make_shared<Pair>();
    pair->first_ = std::move(first);
    pair->second_ = std::move(second);
    return pair;
}
