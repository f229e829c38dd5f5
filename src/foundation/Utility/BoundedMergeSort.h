#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A bottom-up stable merge sort that touches only indices inside the list whatever its comparator
// answers. A library sort given an order that is not a strict weak order (a NaN that compares
// equal to everything, two entries that each claim to go first) may read past the ends; this one
// merges runs of doubling width and every index stays inside its two runs. `before(a, b)` says a
// goes first; entries for which neither goes first keep their order.
template <typename T, typename Before>
void boundedMergeSort(std::vector<T>& items, Before before) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<T> scratch(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) scratch[k++] = before(items[j], items[i]) ? std::move(items[j++]) : std::move(items[i++]);
            while (i < mid) scratch[k++] = std::move(items[i++]);
            while (j < hi) scratch[k++] = std::move(items[j++]);
        }
        items.swap(scratch);
    }
}

// The same sort over the positions 0..count-1, for comparators answering below 0 (first goes
// first), 0 or above 0: a later position is taken before an earlier one only when
// `compare(later, earlier)` is below 0. Gives the positions in their new order.
template <typename Compare>
std::vector<std::size_t> boundedMergeOrder(std::size_t count, Compare compare) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    boundedMergeSort(order, [&compare](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
    return order;
}
