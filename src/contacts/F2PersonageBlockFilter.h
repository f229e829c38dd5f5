/*
 * Lets a lambda serve as a person filter, alone or as a member of a composite.
 */
#pragma once

#include <functional>
#include <memory>

#include "src/contacts/F2PersonageFilter.h"

// A person filter made from a block.
class F2PersonageBlockFilter : public F2PersonageFilter {
public:
    using Block = std::function<int(const MSG::cPersonage&)>;

    static std::shared_ptr<F2PersonageBlockFilter> filterWithBlock(Block block);
    explicit F2PersonageBlockFilter(Block block) : m_filterBlock(std::move(block)) {}

    int filter(const MSG::cPersonage& personage) const override;

private:
    // May be empty; filter() tests it before each call.
    const Block m_filterBlock;
};
