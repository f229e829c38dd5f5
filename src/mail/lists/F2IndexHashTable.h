#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Positions in a vector the caller owns (rows of a window, entries of a batch), found by the hash
// of their key: open addressing in one flat array, so filling and clearing it allocates nothing
// once it has grown, and a look-up whose hash the caller already holds hashes nothing. The table
// keeps no keys: the caller says whether the entry at a position has the key it looks for.
class F2IndexHashTable {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Every position forgotten; the room stays.
    void clear();
    // Room for `n` positions without growing again.
    void reserve(std::size_t n);
    std::size_t size() const { return size_; }

    // The position whose key `isKey(position)` says it is, or kNone.
    template <class IsKey>
    std::uint32_t find(std::size_t hash, IsKey&& isKey) const {
        if (slots_.empty()) return kNone;
        const auto h = static_cast<std::uint32_t>(hash);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (slot.position == kNone) return kNone;
            if (slot.hash == h && isKey(slot.position)) return slot.position;
        }
    }
    // The slot holding the position of the key (`added` false), or a new one holding `position`.
    template <class IsKey>
    std::uint32_t& findOrAdd(std::size_t hash, IsKey&& isKey, std::uint32_t position, bool& added) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        const auto h = static_cast<std::uint32_t>(hash);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            if (slot.position == kNone) {
                slot = Slot{h, position};
                ++size_;
                added = true;
                return slot.position;
            }
            if (slot.hash == h && isKey(slot.position)) {
                added = false;
                return slot.position;
            }
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kNone;
    };
    void grow();
    void rehash(std::size_t slots);
    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
