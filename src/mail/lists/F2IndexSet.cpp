/*
 * Finds the place in the sorted vector by binary search for what a plain append cannot do: an
 * insert in the middle, a removal and a membership test.
 */
#include "src/mail/lists/F2IndexSet.h"

#include <algorithm>

F2IndexSet::F2IndexSet(std::initializer_list<std::size_t> indexes) {
    for (const auto index : indexes) insert(index);
}

std::pair<F2IndexSet::const_iterator, bool> F2IndexSet::insertInside(std::size_t index) {
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    if (at != indexes_.end() && *at == index) return {at, false};
    // Going in before the first larger index keeps the order: 5 lands between 3 and 9.
    return {indexes_.insert(at, index), true};
}

std::size_t F2IndexSet::erase(std::size_t index) {
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    if (at == indexes_.end() || *at != index) return 0;
    indexes_.erase(at);
    return 1;
}

bool F2IndexSet::contains(std::size_t index) const { return std::binary_search(indexes_.begin(), indexes_.end(), index); }
