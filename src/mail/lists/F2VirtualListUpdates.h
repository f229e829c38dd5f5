#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/mail/lists/F2IndexSet.h"

std::string F2IndexSetDescription(const F2IndexSet& set);

// One batch of changes to a list shown in a table: rows to reload and delete (positions before
// the batch), rows to insert (after), moved rows, and how far the list's window start moved.
struct F2VirtualListUpdates {
    F2IndexSet indexSetToReload;
    F2IndexSet indexSetToDelete;
    F2IndexSet indexSetToInsert;
    std::int32_t offset = 0;
    std::vector<std::pair<std::size_t, std::size_t>> moves;  // [before, after]

    bool isEmpty() const {
        return indexSetToReload.empty() && indexSetToDelete.empty() && indexSetToInsert.empty() && offset == 0 && moves.empty();
    }
    // "reload:… delete:… insert:… offset:n" (moves not shown).
    std::string description() const;
};
