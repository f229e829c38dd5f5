#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// An ordered set of row indexes, kept as a sorted vector: a batch names its rows in order, so an
// insert is nearly always an append, and a set costs one allocation rather than a node a row.
class F2IndexSet {
public:
    using value_type = std::size_t;
    using const_iterator = std::vector<std::size_t>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = std::vector<std::size_t>::const_reverse_iterator;

    F2IndexSet() = default;
    F2IndexSet(std::initializer_list<std::size_t> indexes);

    // Returns where the index is and whether it was new.
    std::pair<const_iterator, bool> insert(std::size_t index) {
        if (indexes_.empty() || indexes_.back() < index) {
            indexes_.push_back(index);
            return {indexes_.end() - 1, true};
        }
        return insertInside(index);
    }
    // The hint is only a hint: the set stays ordered whatever it says.
    const_iterator insert(const_iterator, std::size_t index) { return insert(index).first; }
    std::size_t erase(std::size_t index);
    bool contains(std::size_t index) const;
    std::size_t count(std::size_t index) const { return contains(index) ? 1 : 0; }
    void clear() { indexes_.clear(); }
    void reserve(std::size_t n) { indexes_.reserve(n); }

    std::size_t size() const { return indexes_.size(); }
    bool empty() const { return indexes_.empty(); }
    const_iterator begin() const { return indexes_.begin(); }
    const_iterator end() const { return indexes_.end(); }
    const_reverse_iterator rbegin() const { return indexes_.rbegin(); }
    const_reverse_iterator rend() const { return indexes_.rend(); }

    bool operator==(const F2IndexSet& other) const = default;

private:
    std::pair<const_iterator, bool> insertInside(std::size_t index);
    std::vector<std::size_t> indexes_;  // ascending, each once
};
