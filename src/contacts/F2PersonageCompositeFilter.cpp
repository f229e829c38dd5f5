/*
 * Chains person filters into one that answers 0 or 1.
 */
#include "src/contacts/F2PersonageCompositeFilter.h"

void F2PersonageCompositeFilter::addFilter(std::shared_ptr<const F2PersonageFilter> filter) {
    // Null filters are skipped, so filter() can dereference its members unchecked.
    if (filter) m_filters.push_back(std::move(filter));
}

void F2PersonageCompositeFilter::addFilterBlock(F2PersonageBlockFilter::Block block) {
    addFilter(F2PersonageBlockFilter::filterWithBlock(std::move(block)));
}

int F2PersonageCompositeFilter::filter(const MSG::cPersonage& personage) const {
    // With no members every person is kept.
    for (const auto& member : m_filters)
        if (member->filter(personage) == 0) return 0;
    return 1;
}
