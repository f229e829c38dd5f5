/*
 * Turns a callable into a shared person filter.
 */
#include "src/contacts/F2PersonageBlockFilter.h"

std::shared_ptr<F2PersonageBlockFilter> F2PersonageBlockFilter::filterWithBlock(Block block) {
    return std::make_shared<F2PersonageBlockFilter>(std::move(block));
}

int F2PersonageBlockFilter::filter(const MSG::cPersonage& personage) const {
    // Without a block every person is kept.
    return m_filterBlock ? m_filterBlock(personage) : 1;
}
