/*
 * Turns a callable into a shared contact filter.
 */
#include "src/contacts/F2ContactListBlockFilter.h"

std::shared_ptr<F2ContactListBlockFilter> F2ContactListBlockFilter::filterWithBlock(Block block) {
    return std::make_shared<F2ContactListBlockFilter>(std::move(block));
}

int F2ContactListBlockFilter::filter(const std::shared_ptr<const MSG::cContact>& contact) const {
    // Without a block every contact is kept, null ones included.
    return m_filterBlock ? m_filterBlock(contact) : 1;
}
