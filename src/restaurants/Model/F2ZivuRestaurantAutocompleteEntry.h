#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2AutoCompleteRow;

// One restaurant suggested by the name autocomplete or picked before; archived as a dictionary of
// "name", "location", "restId".
class F2ZivuRestaurantAutocompleteEntry {
public:
    // Name from the row's keyword, location from its description, id from its run line after the
    // two-character prefix (empty for a run line of two characters or fewer).
    static std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> make(const F2AutoCompleteRow& row);
    static std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> fromArchive(const platform::Value& value);
    platform::Value archive() const;
    bool isEqual(const F2ZivuRestaurantAutocompleteEntry& other) const;

    std::optional<std::string> name, location, restId;
};
