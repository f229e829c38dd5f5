/*
 * Adapts a std::function to the comparator interface, so an order can be written as a lambda
 * instead of a new subclass.
 */
#pragma once

#include <functional>
#include <memory>

#include "src/contacts/F2ContactListComparator.h"

// A comparator made from a block.
class F2ContactListBlockComparator : public F2ContactListComparator {
public:
    using Block = std::function<int(const std::shared_ptr<const MSG::cContact>&, const std::shared_ptr<const MSG::cContact>&)>;

    static std::shared_ptr<F2ContactListBlockComparator> comparatorWithBlock(Block block);
    explicit F2ContactListBlockComparator(Block block) : m_comparatorBlock(std::move(block)) {}

    int compareContactOne(const std::shared_ptr<const MSG::cContact>& one,
                          const std::shared_ptr<const MSG::cContact>& two) const override;

private:
    // Fixed at construction and possibly empty, which compareContactOne checks before each call.
    const Block m_comparatorBlock;
};
