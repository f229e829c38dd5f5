/*
 * Wraps a callable as a contact order that list code can share and consult through the comparator
 * interface.
 */
#include "src/contacts/F2ContactListBlockComparator.h"

std::shared_ptr<F2ContactListBlockComparator> F2ContactListBlockComparator::comparatorWithBlock(Block block) {
    return std::make_shared<F2ContactListBlockComparator>(std::move(block));
}

int F2ContactListBlockComparator::compareContactOne(const std::shared_ptr<const MSG::cContact>& one,
                                                     const std::shared_ptr<const MSG::cContact>& two) const {
    // An empty block ranks every pair equal, because calling an empty std::function would throw.
    return m_comparatorBlock ? m_comparatorBlock(one, two) : kEqual;
}
