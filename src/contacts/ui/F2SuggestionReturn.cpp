/*
 * Remembers the one text whose Return is waiting, from waitIfSearching until answered hands it
 * back or drops it. Neither method selects anything; that is left to takeTopSuggestion, which
 * skips sections without rows.
 */
#include "src/contacts/ui/F2SuggestionReturn.h"

#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"

bool F2SuggestionReturn::waitIfSearching(const std::string& typed, const F2ContactSelectionSearchController* search) {
    pendingFor_.reset();
    if (!search || !search->isSearching()) return false;
    pendingFor_ = typed;
    return true;
}

std::optional<std::string> F2SuggestionReturn::answered(const std::string& typed, bool editing,
                                                        const F2ContactSelectionSearchController* search) {
    if (!pendingFor_) return std::nullopt;
    if (typed != *pendingFor_ || !editing) {
        pendingFor_.reset();
        return std::nullopt;
    }
    if (search && search->isSearching()) return std::nullopt;
    auto text = std::move(pendingFor_);
    // Moving from an optional leaves it engaged, so without this reset isWaiting would stay true
    // and the next answer could match a moved-from string.
    pendingFor_.reset();
    return text;
}

bool F2SuggestionReturn::takeTopSuggestion(F2ContactSelectionSearchController* search) {
    if (!search) return false;
    for (std::size_t section = 0; section < search->totalSelectors(); ++section) {
        if (search->contactSelectorAtIndex(section)->resultCount() == 0) continue;
        search->selectTopElementInSection(section);
        return true;
    }
    return false;
}
