#pragma once

#include <memory>
#include <vector>

#include "src/contacts/F2PersonageBlockFilter.h"

// Keeps the persons every member keeps, asking them in the order added, stopping at the first drop.
class F2PersonageCompositeFilter : public F2PersonageFilter {
public:
    void addFilter(std::shared_ptr<const F2PersonageFilter> filter);
    void addFilterBlock(F2PersonageBlockFilter::Block block);

    int filter(const MSG::cPersonage& personage) const override;

private:
    std::vector<std::shared_ptr<const F2PersonageFilter>> m_filters;
};
