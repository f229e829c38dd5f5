/*
 * Counts or collects the industries of a sector tree by recursion, so the tree must have no cycles
 * and no null sub-sectors.
 */
#include "src/industryresearch/Model/F2QJSector.h"

std::shared_ptr<F2QJSector> F2QJSector::initWithSectorName(std::string name) {
    auto sector = std::make_shared<F2QJSector>();
    sector->name_ = std::move(name);
    return sector;
}

std::size_t F2QJSector::totalIndustries() const {
    std::size_t total = industries_.size();
    // With 2 own industries and sub-sectors of 3 and 1 the total is 6, the length of the flattened
    // list; an industry listed twice counts twice.
    for (const auto& sector : subSectors_) total += sector->totalIndustries();
    return total;
}

F2QJSector::Industries F2QJSector::flattenIndustries() const {
    Industries list = industries_;
    for (const auto& sector : subSectors_) {
        Industries nested = sector->flattenIndustries();
        list.insert(list.end(), nested.begin(), nested.end());
    }
    return list;
}
