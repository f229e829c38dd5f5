/*
 * Manages the slot array of a hash table with linear probing: emptying it, sizing it and moving
 * entries to a larger array.
 */
#include "src/mail/lists/F2IndexHashTable.h"

#include <algorithm>

void F2IndexHashTable::clear() {
    if (size_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
}

void F2IndexHashTable::reserve(std::size_t n) {
    std::size_t slots = std::max<std::size_t>(slots_.size(), 64);
    while (slots < n * 2) slots *= 2;
    if (slots != slots_.size()) rehash(slots);
}

void F2IndexHashTable::grow() { rehash(std::max<std::size_t>(slots_.size() * 2, 64)); }

// slots must be a power of two for the mask to work: with 64 slots mask_ is 63, and hash 70 starts
// at slot 6.
void F2IndexHashTable::rehash(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    // Slots move with their hash: no key is looked at again.
    for (const Slot& slot : old) {
        if (slot.position == kNone) continue;
        std::size_t s = slot.hash & mask_;
        while (slots_[s].position != kNone) s = (s + 1) & mask_;
        slots_[s] = slot;
    }
}
