/*
 * Chains contact filters into one that answers 0 or 1.
 */
#include "src/contacts/F2ContactListCompositeFilter.h"

void F2ContactListCompositeFilter::addFilter(std::shared_ptr<const F2ContactListFilter> filter) {
    // Null filters are skipped, so filter() can dereference its members unchecked.
    if (filter) m_filters.push_back(std::move(filter));
}

void F2ContactListCompositeFilter::addFilterBlock(F2ContactListBlockFilter::Block block) {
    addFilter(F2ContactListBlockFilter::filterWithBlock(std::move(block)));
}

int F2ContactListCompositeFilter::filter(const std::shared_ptr<const MSG::cContact>& contact) const {
    // With no members the loop is skipped and everything is kept.
    for (const auto& member : m_filters)
        if (member->filter(contact) == 0) return 0;
    return 1;
}
