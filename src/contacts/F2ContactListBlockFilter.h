/*
 * Lets a lambda serve wherever a contact filter is expected, alone or as a member of a composite.
 */
#pragma once

#include <functional>
#include <memory>

#include "src/contacts/F2ContactListFilter.h"

// A contact filter made from a block.
class F2ContactListBlockFilter : public F2ContactListFilter {
public:
    using Block = std::function<int(const std::shared_ptr<const MSG::cContact>&)>;

    static std::shared_ptr<F2ContactListBlockFilter> filterWithBlock(Block block);
    explicit F2ContactListBlockFilter(Block block) : m_filterBlock(std::move(block)) {}

    int filter(const std::shared_ptr<const MSG::cContact>& contact) const override;

private:
    // Const, so the rule cannot change while lists are filtered with it.
    const Block m_filterBlock;
};
