#pragma once

#include <memory>
#include <vector>

#include "src/contacts/F2ContactListBlockFilter.h"

// Keeps what every member keeps, asking them in the order added and stopping at the first drop.
class F2ContactListCompositeFilter : public F2ContactListFilter {
public:
    void addFilter(std::shared_ptr<const F2ContactListFilter> filter);
    void addFilterBlock(F2ContactListBlockFilter::Block block);

    int filter(const std::shared_ptr<const MSG::cContact>& contact) const override;

private:
    std::vector<std::shared_ptr<const F2ContactListFilter>> m_filters;
};
