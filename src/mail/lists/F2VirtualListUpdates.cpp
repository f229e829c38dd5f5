/*
 * Turns a batch of list changes into one line of text, folding each index set into runs of
 * neighbouring positions.
 */
#include "src/mail/lists/F2VirtualListUpdates.h"

std::string F2IndexSetDescription(const F2IndexSet& set) {
    // Runs as "a-b", so a batch of hundreds of rows stays one short line.
    std::string out = "[";
    auto it = set.begin();
    while (it != set.end()) {
        const std::size_t first = *it;
        std::size_t last = first;
        // Counts on the set iterating in ascending order: 1, 2, 3, 7 becomes "[1-3,7]", and an
        // empty set gives "[]".
        for (++it; it != set.end() && *it == last + 1; ++it) last = *it;
        if (out.size() > 1) out += ",";
        out += std::to_string(first);
        if (last != first) out += "-" + std::to_string(last);
    }
    return out + "]";
}

std::string F2VirtualListUpdates::description() const {
    return "reload:" + F2IndexSetDescription(indexSetToReload) + " delete:" + F2IndexSetDescription(indexSetToDelete) +
           " insert:" + F2IndexSetDescription(indexSetToInsert) + " offset:" + std::to_string(offset);
}
